// The page's language, as chosen before the first paint (choose.js);
// the menu that changes it, and the page's own texts in it. Each
// language's texts are a file of their own (lang/LL.js, made by the
// build from its compiled catalogue), fetched by a script element when
// chosen, which works from file:// too. That file holds the page's own
// texts and the compiled catalogue that the page hands its program
// (`catalogue`). Nothing is stored: the choice lives in the address
// only.
//
// A text of index.html is marked with data-i18n (its content) or
// data-i18n-NAME (its attribute NAME), the value a note for translators;
// a text of a script is t('...'), with a TRANSLATORS: comment above it.
'use strict';

(() => {
  // The languages, those of po/LINGUAS then English, each by its name
  // in itself, and the one chosen before the first paint (choose.js).
  const { offered, match, choose } = window.kestrelChoice;
  let code = window.kestrelChoice.code;

  // Each language's texts and catalogue once its file has come: { texts,
  // mo } by code; English has none.
  const loaded = new Map([['en', { texts: {}, mo: null }]]);
  const waiting = new Map();  // code -> its file's promise

  // Loads the file of `lang`; resolves once it is in, or has failed
  // (then the language stays without texts: English).
  function load(lang) {
    if (loaded.has(lang)) return Promise.resolve();
    if (!waiting.has(lang)) {
      waiting.set(lang, new Promise((resolve) => {
        const script = document.createElement('script');
        script.src = `lang/${lang}.js`;
        script.fetchPriority = 'high';
        script.onload = script.onerror = () => {
          script.remove();
          if (!loaded.has(lang)) loaded.set(lang, { texts: {}, mo: null });
          resolve();
        };
        document.head.append(script);
      }));
    }
    return waiting.get(lang);
  }

  // Called by a language's file: its texts and its compiled catalogue
  // (base64).
  function add(lang, { texts, mo }) {
    let bytes = null;
    try {
      bytes = Uint8Array.from(atob(mo ?? ''), (c) => c.charCodeAt(0));
    } catch {
      bytes = null;
    }
    loaded.set(lang, { texts: texts ?? {}, mo: bytes?.length ? bytes : null });
  }

  // The text `english` in the page's language (`context` as msgctxt).
  function t(english, context) {
    const key = context === undefined ? english : `${context}\u0004${english}`;
    const texts = loaded.get(code)?.texts ?? {};
    return (Object.hasOwn(texts, key) && typeof texts[key] === 'string' && texts[key]) || english;
  }

  // What a marked element's content says, its inner elements as bare
  // tags, as web/texts.mjs extracts it.
  function messageOf(element) {
    let text = '';
    for (const node of element.childNodes) {
      if (node.nodeType === Node.TEXT_NODE) text += node.data;
      else if (node.nodeType === Node.ELEMENT_NODE) {
        const tag = node.localName;
        text += `<${tag}>${node.textContent}</${tag}>`;
      }
    }
    return text.replace(/\s+/g, ' ').trim();
  }

  // The English of each marked element, kept from the page as it came.
  const english = new WeakMap();
  function englishOf(element) {
    if (!english.has(element)) {
      const attributes = {};
      for (const { name } of [...element.attributes]) {
        if (!name.startsWith('data-i18n-')) continue;
        const target = name.slice('data-i18n-'.length);
        attributes[target] = element.getAttribute(target) ?? '';
      }
      english.set(element, {
        id: element.hasAttribute('data-i18n') ? messageOf(element) : null,
        nodes: [...element.childNodes].map((node) => node.cloneNode(true)),
        attributes,
      });
    }
    return english.get(element);
  }

  // The nodes of `translation` for an element whose English children
  // are `nodes`: its text, and a copy of the next English element of
  // the same tag for each <tag>...</tag>; null unless it places every
  // English element once (a link lost or made up gives the English).
  function nodesOf(translation, nodes) {
    const elements = nodes.filter((node) => node.nodeType === Node.ELEMENT_NODE);
    const out = [];
    let at = 0;
    for (const m of translation.matchAll(/<([a-z][\w-]*)>([\s\S]*?)<\/\1>/g)) {
      if (m.index > at) out.push(document.createTextNode(translation.slice(at, m.index)));
      const index = elements.findIndex((e) => e.localName === m[1]);
      if (index < 0) return null;
      const copy = elements.splice(index, 1)[0].cloneNode(false);
      copy.textContent = m[2];
      out.push(copy);
      at = m.index + m[0].length;
    }
    if (elements.length) return null;
    if (at < translation.length) out.push(document.createTextNode(translation.slice(at)));
    return out;
  }

  // The text each marked element shows now, where it is not the
  // English it came with.
  const shown = new WeakMap();

  // Puts the page's texts under `root` in the page's language. An
  // element that shows its text already is left as it is: the page in
  // English, as it loads, changes nowhere, and its first layout stands.
  function translate(root) {
    const marked = [...root.querySelectorAll('*')]
      .filter((e) => [...e.attributes].some(({ name }) => name.startsWith('data-i18n')));
    for (const element of marked) {
      const { id, nodes, attributes } = englishOf(element);
      if (id !== null) {
        const said = t(id);
        if (said !== (shown.get(element) ?? id)) {
          const translated = said === id ? null : nodesOf(said, nodes);
          element.replaceChildren(...(translated ?? nodes.map((node) => node.cloneNode(true))));
          if (translated) shown.set(element, said);
          else shown.delete(element);
        }
      }
      for (const [name, value] of Object.entries(attributes)) {
        const said = t(value);
        if (element.getAttribute(name) !== said) element.setAttribute(name, said);
      }
    }
  }

  let keypad = null;
  // The keypad's words and the closing question's letters, which its
  // y and n keys show and send.
  function labelKeypad() {
    if (!keypad) return;
    keypad.relabel('Stop', {
      // TRANSLATORS: the keypad's key that stops the practice (Ctrl-C);
      // a short word, on a key 48 pixels wide.
      label: t('Stop'),
      // TRANSLATORS: what the keypad's Stop key shows after a first tap,
      // until a second tap stops the practice; as short as "Stop".
      asking: t('Stop?'),
    });
    // TRANSLATORS: the keypad's Enter key; a short word, on a key 48
    // pixels wide.
    keypad.relabel('Enter', { label: t('Enter') });
    // TRANSLATORS: the name a screen reader gives the keypad's key that
    // rubs out the last digit typed (it shows as an arrow).
    keypad.relabel('Backspace', { label: '\u232b', spoken: t('Backspace') });
    // The program's own, as its catalogue holds them.
    const letter = (english) => t(english, 'closing question');
    const yes = letter('y'), no = letter('n');
    keypad.relabel('y', { label: yes, sends: yes });
    keypad.relabel('n', { label: no, sends: no });
  }

  // The address with `lang` standing in it (English too, so that a
  // reload in a browser of another language keeps it), the rest of it
  // kept.
  function addressFor(lang) {
    const url = new URL(location.href);
    url.searchParams.set('lang', lang.replace('_', '-'));
    return url.href;
  }

  // The name a screen reader gives the terminal's box (xterm.js's
  // textarea), once the terminal is open.
  function labelTerminal() {
    // TRANSLATORS: the name a screen reader gives the box of the
    // terminal, where the keys of the practice are typed.
    const label = t('Terminal input');
    document.querySelector('#terminal .xterm-helper-textarea')?.setAttribute('aria-label', label);
  }

  // Puts the page in `lang` once its file is in.
  // The last change of language asked for, once it has taken effect.
  let settled = Promise.resolve();
  function use(lang) {
    settled = settled.catch(() => {}).then(() => apply(lang));
    return settled;
  }
  // The page has shown a language other than the English it comes in.
  let translated = false;
  async function apply(lang) {
    await load(lang);
    code = lang;
    document.documentElement.lang = lang.replace('_', '-');
    // In English from the start, the page has nothing to put back.
    if (lang !== 'en' || translated) {
      translate(document);
      translated = true;
    }
    labelKeypad();
    labelTerminal();
    if (menu) menu.value = lang;
  }

  // The question before a change of language to `lang` ends a drill: a
  // modal dialog in the learner's language, naming the new language in
  // itself, answered with Enter, Escape, Tab or a tap; the button that
  // keeps the practice has the focus.
  function ask(lang) {
    const dialog = document.createElement('dialog');
    dialog.id = 'language-question';
    const name = document.createElement('p');
    name.lang = lang.replace('_', '-');
    name.className = 'language-name';
    name.textContent = offered.get(lang);
    const question = document.createElement('p');
    // TRANSLATORS: asked when the learner picks another language in the
    // middle of a drill; the new language starts a new practice.
    question.textContent = t('A new language starts a new practice. Stop this one?');
    const yes = document.createElement('button');
    yes.type = 'button';
    yes.value = 'yes';
    // TRANSLATORS: the button that answers yes to "A new language starts
    // a new practice. Stop this one?".
    yes.textContent = t('Start again');
    const no = document.createElement('button');
    no.type = 'button';
    no.value = 'no';
    // TRANSLATORS: the button that answers no to "A new language starts
    // a new practice. Stop this one?": the drill goes on.
    no.textContent = t('Go on with this one');
    dialog.append(name, question, yes, no);
    document.body.append(dialog);
    return new Promise((resolve) => {
      const answer = (value) => {
        dialog.close();
        dialog.remove();
        resolve(value);
      };
      yes.addEventListener('click', () => answer(true));
      no.addEventListener('click', () => answer(false));
      dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        answer(false);
      });
      dialog.showModal();
      no.focus();
    });
  }

  let menu = null;
  // The menu of languages, after the page's title; `onChange(lang)` is
  // told of a change the learner has agreed to (`underWay()`: whether
  // to ask first), `onKeep()` of one the learner has taken back.
  function addMenu(place, { underWay, onChange, onKeep }) {
    menu = document.createElement('select');
    menu.id = 'language';
    // TRANSLATORS: the name a screen reader gives the menu of languages.
    menu.setAttribute('aria-label', t('Language'));
    for (const [lang, name] of offered) {
      const option = document.createElement('option');
      option.value = lang;
      option.lang = lang.replace('_', '-');
      option.textContent = name;
      menu.append(option);
    }
    menu.value = code;
    place.after(menu);
    // The menu waits to be chosen: arrows and typed letters move through
    // the list without changing the language (a closed menu would change
    // at each), Enter takes the one shown, Escape or leaving the menu
    // puts back the one in use; a pick from the opened list, by a click
    // or a tap, takes effect as the list closes.
    const moves = {
      ArrowUp: -1, ArrowLeft: -1, PageUp: -Infinity, Home: -Infinity,
      ArrowDown: 1, ArrowRight: 1, PageDown: Infinity, End: Infinity,
    };
    let typedAhead = '', typedAt = -Infinity;
    menu.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const last = menu.options.length - 1;
      let index = menu.selectedIndex;
      const letter = [...event.key].length === 1 && event.key !== ' ';
      if (!letter) typedAt = -Infinity;
      if (event.key === 'Enter') {
        event.preventDefault();
        if (menu.value !== code) pick();
        return;
      }
      if (event.key === 'Escape') {
        menu.value = code;
        return;
      }
      if (event.key in moves) {
        index = Math.max(0, Math.min(last, index + moves[event.key]));
      } else if (letter) {
        // Letters typed within a second make one prefix; a letter typed
        // again goes on to the next name it begins.
        const key = event.key.toLocaleLowerCase();
        typedAhead = event.timeStamp - typedAt < 1000 ? typedAhead + key : key;
        typedAt = event.timeStamp;
        const names = [...menu.options].map((o) => o.textContent.toLocaleLowerCase());
        const again = [...typedAhead].every((c) => c === key);
        const from = again ? index + 1 : index;
        for (let i = 0; i <= last; i++) {
          const at = (from + i) % (last + 1);
          if (names[at].startsWith(again ? key : typedAhead)) {
            index = at;
            break;
          }
        }
      } else {
        return;
      }
      event.preventDefault();
      menu.selectedIndex = index;
    });
    menu.addEventListener('blur', () => { menu.value = code; });
    // The language stays as it is while the learner is asked, so that
    // a practice that ends meanwhile ends in it.
    async function pick() {
      const lang = menu.value;
      if (underWay() && !await ask(lang)) {
        menu.value = code;
        onKeep?.();
        return;
      }
      await use(lang);
      history.replaceState(history.state, '', addressFor(lang));
      menu.setAttribute('aria-label', t('Language'));
      onChange(lang);
    }
    menu.addEventListener('change', pick);
    return menu;
  }

  // The page in its language as soon as that language's file is in (the
  // loading sign already is).
  const ready = use(code);

  window.kestrelLanguage = {
    match, choose, t, translate, addMenu, add, ready, labelTerminal,
    // The keypad, its words and letters in the page's language.
    set keypad(addon) {
      keypad = addon;
      labelKeypad();
    },
    get code() { return code; },
    // Settles once the last language chosen is in place.
    get settled() { return settled; },
    // The compiled catalogue of the page's language, for its program;
    // null for English.
    get catalogue() { return loaded.get(code)?.mo ?? null; },
  };
})();
