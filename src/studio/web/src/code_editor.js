// The CodeMirror view of the visible code: Basic highlighting, the generated lines read-only,
// diagnostics, completion and hover.
import { EditorState, StateField, RangeSetBuilder, Transaction } from '@codemirror/state';
import { EditorView, Decoration, keymap, lineNumbers, highlightActiveLine, hoverTooltip, drawSelection } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching, syntaxHighlighting, defaultHighlightStyle, indentUnit } from '@codemirror/language';
import { autocompletion, completionKeymap } from '@codemirror/autocomplete';
import { linter, lintGutter } from '@codemirror/lint';
import { basicLanguage, keywords, builtins } from './basic_language.js';

const MAIN_BEGIN = "'-------------ADD YOUR CODE BELOW THIS LINE";
const MAIN_END = "'---------------------AND ABOVE THIS LINE";
const SUBS_BEGIN = "'-------------ADD YOUR SUBS CODE BELOW THIS LINE";
const SUBS_END = "'---------------------AND ABOVE THIS SUBS LINE";

// The author's two sections, as document ranges: the lines between a begin marker and its end
// marker. Everything else is generated and read-only.
export function editableRanges(doc) {
  const ranges = [];
  let begin = null;
  for (let n = 1; n <= doc.lines; n++) {
    const text = doc.line(n).text;
    if (text.startsWith(MAIN_BEGIN) || text.startsWith(SUBS_BEGIN)) {
      begin = n + 1;
    } else if (begin !== null && (text.startsWith(MAIN_END) || text.startsWith(SUBS_END))) {
      if (n > begin) ranges.push({ from: doc.line(begin).from, to: doc.line(n - 1).to });
      begin = null;
    }
  }
  return ranges;
}

// An empty section gets one empty line, so that there is a place to type.
function withRoomToType(code) {
  return code.replace(/^('-------------ADD YOUR (?:SUBS )?CODE BELOW THIS LINE-*)\r\n(?='---------------------AND ABOVE)/gm,
    '$1\r\n\r\n');
}

const readOnlyGuard = EditorState.transactionFilter.of((tr) => {
  if (!tr.docChanged || !tr.annotation(Transaction.userEvent)) return tr;
  {
    const ranges = editableRanges(tr.startState.doc);
    let ok = true;
    tr.changes.iterChangedRanges((from, to) => {
      if (!ranges.some((r) => from >= r.from && to <= r.to)) ok = false;
    });
    return ok ? tr : [];
  }
  return tr;
});

const generatedLine = Decoration.line({ class: 'cm-generated' });
const generatedLines = StateField.define({
  create: (state) => decorate(state.doc),
  update: (deco, tr) => (tr.docChanged ? decorate(tr.state.doc) : deco),
  provide: (f) => EditorView.decorations.from(f),
});
function decorate(doc) {
  const ranges = editableRanges(doc);
  const builder = new RangeSetBuilder();
  for (let n = 1; n <= doc.lines; n++) {
    const line = doc.line(n);
    const editable = ranges.some((r) => line.from >= r.from && line.from <= r.to);
    if (!editable) builder.add(line.from, line.from, generatedLine);
  }
  return builder.finish();
}

function wordAt(state, pos) {
  const line = state.doc.lineAt(pos);
  let start = pos - line.from, end = start;
  while (start > 0 && /\w/.test(line.text[start - 1])) start--;
  while (end < line.text.length && /\w/.test(line.text[end])) end++;
  return { from: line.from + start, to: line.from + end, text: line.text.slice(start, end) };
}

function variableInfo(v) {
  return [`${v.name}: ${v.type}${v.unit ? `, ${v.unit}` : ''}${v.default ? `, default ${v.default}` : ''}`,
    v.description].filter(Boolean).join('\n');
}

// `host` answers diagnose(code) -> problems and variables() -> the variables table.
export function createCodeEditor(parent, host) {
  const complete = (context) => {
    const word = context.matchBefore(/\w*/);
    if (!word || (word.from === word.to && !context.explicit)) return null;
    const options = [
      ...host.variables().map((v) => ({ label: v.name, type: 'variable', detail: v.unit || v.type,
        info: variableInfo(v), boost: 2 })),
      ...builtins.map(([name, params]) => ({ label: name, type: 'function', detail: `(${params})`,
        apply: params ? `${name}(` : name })),
      ...keywords.map((k) => ({ label: k, type: 'keyword' })),
    ];
    return { from: word.from, options, validFor: /^\w*$/ };
  };
  const hover = hoverTooltip((view, pos) => {
    const word = wordAt(view.state, pos);
    const v = host.variables().find((x) => x.name.toLowerCase() === word.text.toLowerCase());
    const b = builtins.find(([n]) => n.toLowerCase() === word.text.toLowerCase());
    if (!v && !b) return null;
    return { pos: word.from, end: word.to, above: true, create() {
      const dom = document.createElement('div');
      dom.className = 'cm-hover-info';
      dom.textContent = v ? variableInfo(v) : `${b[0]}(${b[1]})`;
      return { dom };
    } };
  });
  const diagnostics = linter(async (view) => {
    const doc = view.state.doc;
    const problems = await host.diagnose(view.state.sliceDoc());
    return problems.filter((p) => p.part === 'visible' && p.line >= 1 && p.line <= doc.lines).map((p) => {
      const line = doc.line(p.line);
      const from = Math.min(line.from + Math.max(p.column - 1, 0), line.to);
      const word = wordAt(view.state, from);
      const to = word.to > from ? word.to : Math.min(from + 1, line.to);
      return { from, to: Math.max(to, from), severity: 'error', message: p.message };
    });
  }, { delay: 350 });

  const view = new EditorView({
    parent,
    state: EditorState.create({ doc: '', extensions: [
      EditorState.lineSeparator.of('\r\n'),
      lineNumbers(), lintGutter(), history(), drawSelection(), highlightActiveLine(), bracketMatching(),
      indentUnit.of('    '), basicLanguage, syntaxHighlighting(defaultHighlightStyle),
      autocompletion({ override: [complete], icons: true }), hover, diagnostics,
      readOnlyGuard, generatedLines,
      keymap.of([...completionKeymap, ...defaultKeymap, ...historyKeymap, indentWithTab]),
      EditorView.updateListener.of((u) => { if (u.docChanged && u.transactions.some((t) => t.annotation(Transaction.userEvent))) host.changed(); }),
    ] }),
  });
  return {
    view,
    code: () => view.state.sliceDoc(),
    setCode(code) {
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: withRoomToType(code) } });
    },
    // Places the cursor at the start of the author's main section.
    focusMain() {
      const r = editableRanges(view.state.doc)[0];
      if (r) view.dispatch({ selection: { anchor: r.from }, scrollIntoView: true });
      view.focus();
    },
    goTo(line) {
      if (line < 1 || line > view.state.doc.lines) return;
      view.dispatch({ selection: { anchor: view.state.doc.line(line).from }, scrollIntoView: true });
      view.focus();
    },
  };
}
