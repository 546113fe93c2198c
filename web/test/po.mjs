// The entries of a catalogue or template (.po, .pot) as the page's
// tests read them, for what the page must show: { ctxt, id, str, refs,
// fuzzy }; plural entries give their first form.

function unquote(literal) {
  return literal.slice(1, -1).replace(/\\(.)/g, (whole, c) => ({ n: '\n', t: '\t', r: '\r' })[c] ?? c);
}

export function parsePo(text) {
  const entries = [];
  let entry = null, field = null;
  const end = () => {
    if (entry && entry.id !== undefined) entries.push(entry);
    entry = null;
    field = null;
  };
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line) { end(); continue; }
    if (line.startsWith('#~')) continue;
    if (line.startsWith('#')) {
      if (entry?.id !== undefined) end();
      entry ??= { refs: [], fuzzy: false, str: '' };
      if (line.startsWith('#:')) entry.refs.push(...line.slice(2).trim().split(/\s+/));
      if (line.startsWith('#,')) entry.fuzzy ||= /\bfuzzy\b/.test(line);
      continue;
    }
    const m = /^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(".*")$/.exec(line);
    if (m) {
      if (m[1] === 'msgctxt' || (m[1] === 'msgid' && entry?.id !== undefined)) {
        if (entry?.id !== undefined) end();
      }
      entry ??= { refs: [], fuzzy: false, str: '' };
      field = m[1] === 'msgctxt' ? 'ctxt' : m[1] === 'msgid' ? 'id' : m[1] === 'msgid_plural' ? 'plural'
        : (m[2] ?? '0') === '0' ? 'str' : null;
      if (field) entry[field] = unquote(m[3]);
    } else if (line.startsWith('"') && field) {
      entry[field] += unquote(line);
    }
  }
  end();
  return entries;
}
