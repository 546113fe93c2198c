// The texts index.html marks, in Node: `node texts.mjs pot index.html
// OUT.pot` writes them as a template (xgettext reads no HTML), which the
// `kestrel_pot` target joins to the scripts' texts. Their translations
// reach the page through the compiled catalogues (lang/LL.js, made by
// the build).
//
// In index.html, `data-i18n="a note for translators"` marks an
// element's content as one text; an element inside it stands in the
// text as its bare tag (`<a>MIT licence</a>`), so that the translation
// can move it. `data-i18n-NAME="a note"` marks the attribute NAME
// (`data-i18n-aria-label`). language.js reads the texts off the page the
// same way.
import { readFileSync, writeFileSync } from 'node:fs';
import { relative } from 'node:path';
import { pathToFileURL } from 'node:url';

const VOID = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta',
  'source', 'track', 'wbr']);
const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };

function decode(text) {
  return text.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (whole, name) => {
    if (name[0] === '#') {
      const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return String.fromCodePoint(code);
    }
    return ENTITIES[name.toLowerCase()] ?? whole;
  });
}

// The message a marked element's content makes: its text with its
// inner elements as bare tags, its blanks run together.
export function messageOf(html) {
  return decode(html.replace(/<(\/?)([a-zA-Z][\w-]*)[^>]*>/g, (whole, close, tag) => `<${close}${tag.toLowerCase()}>`))
    .replace(/\s+/g, ' ').trim();
}

function attributes(source) {
  const found = new Map();
  for (const m of source.matchAll(/([^\s=/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g)) {
    found.set(m[1].toLowerCase(), decode(m[2] ?? m[3] ?? m[4] ?? ''));
  }
  return found;
}

// The texts `html` marks, in order: { id, comment, line }.
export function extractHtml(html) {
  const texts = [];
  const open = [];  // { tag, marked: { comment, line, from } | null }
  const lineAt = (index) => html.slice(0, index).split('\n').length;
  const tags = /<!--[\s\S]*?-->|<(\/?)([a-zA-Z][\w-]*)((?:[^>"']|"[^"]*"|'[^']*')*)>/g;
  for (const m of html.matchAll(tags)) {
    if (!m[2]) continue;  // a comment
    const tag = m[2].toLowerCase();
    if (m[1]) {
      const at = open.map((o) => o.tag).lastIndexOf(tag);
      if (at < 0) continue;
      for (const closed of open.splice(at).reverse()) {
        if (!closed.marked) continue;
        const id = messageOf(html.slice(closed.marked.from, m.index));
        if (id) texts.push({ id, comment: closed.marked.comment, line: closed.marked.line });
      }
      continue;
    }
    const attrs = attributes(m[3]);
    for (const [name, comment] of attrs) {
      if (!name.startsWith('data-i18n-')) continue;
      const id = (attrs.get(name.slice('data-i18n-'.length)) ?? '').replace(/\s+/g, ' ').trim();
      if (id) texts.push({ id, comment, line: lineAt(m.index) });
    }
    const marked = attrs.has('data-i18n') ? { comment: attrs.get('data-i18n'), line: lineAt(m.index), from: m.index + m[0].length } : null;
    if (!VOID.has(tag) && !m[3].trim().endsWith('/')) open.push({ tag, marked });
  }
  return texts;
}

const quote = (text) => `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, '\\n').replace(/\t/g, '\\t')}"`;

// A template of `texts` from `file`, one entry per text.
export function templateOf(texts, file) {
  const entries = new Map();
  for (const { id, comment, line } of texts) {
    const entry = entries.get(id) ?? { comments: [], refs: [] };
    if (comment && !entry.comments.includes(comment)) entry.comments.push(comment);
    entry.refs.push(`${file}:${line}`);
    entries.set(id, entry);
  }
  let out = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n';
  for (const [id, { comments, refs }] of entries) {
    out += '\n';
    for (const c of comments) out += `#. TRANSLATORS: ${c}\n`;
    out += `#: ${refs.join(' ')}\n`;
    out += `msgid ${quote(id)}\nmsgstr ""\n`;
  }
  return out;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [what, from, to] = process.argv.slice(2);
  if (what === 'pot') {
    const file = relative(process.cwd(), from).split('\\').join('/');
    writeFileSync(to, templateOf(extractHtml(readFileSync(from, 'utf8')), file));
  } else {
    console.error('usage: node texts.mjs pot index.html OUT.pot');
    process.exit(2);
  }
}
