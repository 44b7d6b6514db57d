// The editor page of one editor window: name, description, variables, code, Check, Run, Save,
// Close, and the Problems and Debug output panes.
import { get, post, listen, el, failureText } from './api.js';
import { confirmBox, formBox } from './dialogs.js';
import { createCodeEditor } from './code_editor.js';

const TYPES = ['input', 'output', 'other'];

export function startEditor(id) {
  const base = `/api/editor/${id}`;
  let state = null;
  let variables = [];
  let dirty = false;
  let closed = false;
  let chosenName = null;  // a new program reads "Untitled" until it is saved

  const nameField = el('input', { id: 'program-name', type: 'text', 'aria-label': 'Name', autocomplete: 'off' });
  const nameNote = el('span', { class: 'field-note', role: 'status' });
  const descriptionField = el('textarea', { id: 'program-description', rows: 2, 'aria-label': 'Description' });
  const status = el('div', { class: 'status', role: 'status' });
  const problems = el('ul', { class: 'problems' });
  const problemCount = el('span', { class: 'count' }, '0');
  const output = el('pre', { class: 'debug-output', 'aria-label': 'Debug output' });
  const results = el('div', { class: 'run-results' });
  const variableRows = el('tbody');
  const codeHost = el('div', { class: 'code' });
  const button = (label, action, cls = '') => el('button', { class: cls, onclick: action }, label);
  const stopButton = button('Stop', () => post(`${base}/stop`), 'danger hidden');
  const runButton = button('Run', () => run(), 'primary');

  const editor = createCodeEditor(codeHost, {
    diagnose: async (code) => {
      if (!state) return [];  // the code has not arrived yet
      const answer = await post(`${base}/diagnose`, { code });
      const list = Array.isArray(answer.result) ? answer.result : [];
      showProblems(list);
      return list;
    },
    variables: () => variables,
    changed: () => markDirty(),
  });

  const tab = (name, pane, extra = '') => {
    const b = el('button', { class: 'tab', role: 'tab', 'data-pane': name, onclick: () => select(name) }, name, extra);
    return { b, pane };
  };
  const tabs = [tab('Problems', problems, problemCount), tab('Debug output', output), tab('Run', results)];
  function select(name) {
    for (const t of tabs) {
      t.b.classList.toggle('active', t.b.dataset.pane === name);
      t.pane.classList.toggle('hidden', t.b.dataset.pane !== name);
    }
  }

  document.getElementById('app').replaceChildren(
    el('header', { class: 'bar' },
      el('div', { class: 'brand' }, el('span', { class: 'logo' }, 'Z'), el('span', { class: 'title' }, 'Editor')),
      el('div', { class: 'actions' },
        button('Check', () => check()), runButton, stopButton,
        button('Save', () => save()), button('Close', () => close()))),
    el('main', { class: 'editor' },
      el('section', { class: 'fields' },
        el('label', { for: 'program-name' }, 'Name'), el('div', { class: 'name-row' }, nameField, nameNote),
        el('label', { for: 'program-description' }, 'Description'), descriptionField),
      el('section', { class: 'variables' },
        el('div', { class: 'section-head' }, el('h2', {}, 'Variables'),
          el('div', {}, button('Add variable', () => { variables.push({ name: '', type: 'input', unit: '', default: '', parameter: '', description: '' }); renderVariables(true); }),
            button('Apply variables', () => applyVariables(), 'primary'))),
        el('table', { class: 'variable-table' },
          el('thead', {}, el('tr', {}, ['Name', 'Type', 'Unit', 'Default', 'Parameter', 'Description', ''].map((h) => el('th', {}, h)))),
          variableRows)),
      el('section', { class: 'code-pane' }, codeHost),
      el('section', { class: 'panes' },
        el('div', { class: 'tabs', role: 'tablist' }, tabs.map((t) => t.b)),
        problems, output, results)),
    status);
  select('Problems');

  function markDirty() { dirty = true; document.title = `• ${titleName()} · Editor`; }
  function titleName() { return nameField.value || state?.name || 'Untitled'; }
  function showStatus(text, kind = '') { status.textContent = text; status.className = `status ${kind}`; }

  function showProblems(list) {
    problemCount.textContent = String(list.length);
    problems.replaceChildren(...list.map((p) => el('li', { class: 'problem', onclick: () => p.part === 'visible' && editor.goTo(p.line) },
      p.part === 'visible' ? `line ${p.line}: ${p.message}` : `hidden code line ${p.line}: ${p.message}`)));
    if (list.length === 0) problems.append(el('li', { class: 'muted' }, 'No problems.'));
  }

  function renderVariables(focusLast = false) {
    variableRows.replaceChildren(...variables.map((v, i) => {
      const cell = (key) => el('td', {}, el('input', { type: 'text', value: v[key], 'aria-label': `${key} ${i + 1}`,
        'data-field': key, oninput: (e) => { v[key] = e.target.value; markDirty(); } }));
      const type = el('select', { 'aria-label': `type ${i + 1}`, 'data-field': 'type',
        onchange: (e) => { v.type = e.target.value; markDirty(); } },
        TYPES.map((t) => el('option', { value: t, selected: v.type === t }, t)));
      return el('tr', {}, cell('name'), el('td', {}, type), cell('unit'), cell('default'), cell('parameter'), cell('description'),
        el('td', {}, el('button', { class: 'icon', title: 'Remove variable', 'aria-label': `Remove variable ${i + 1}`,
          onclick: () => { variables.splice(i, 1); markDirty(); renderVariables(); } }, '×')));
    }));
    if (variables.length === 0) variableRows.append(el('tr', { class: 'empty' }, el('td', { colspan: 7 }, 'No variables.')));
    if (focusLast) variableRows.querySelector('tr:last-child input')?.focus();
  }

  function take(s) {
    state = s;
    variables = s.variables.map((v) => ({ ...v }));
    if (!s.isNew) chosenName = null;
    if (document.activeElement !== nameField) nameField.value = chosenName ?? s.name;
    nameField.disabled = !s.isNew;
    if (document.activeElement !== descriptionField) descriptionField.value = s.description;
    renderVariables();
    editor.setCode(s.code);
    document.title = `${titleName()} · Editor`;
    document.body.dataset.loaded = 'true';
  }

  // The answer of an action, or null after a failure (the component's box says why).
  function answered(answer, what) {
    if (answer.result?.gone) { showClosed(); return null; }
    const failure = failureText(answer);
    if (failure) { showStatus(`${what} failed: ${failure}`, 'error'); return null; }
    return answer.result;
  }

  let checkTimer = null;
  nameField.addEventListener('input', () => {
    markDirty();
    clearTimeout(checkTimer);
    checkTimer = setTimeout(async () => {
      const ok = answered(await post(`${base}/check-name`, { name: nameField.value }), 'Name check');
      nameNote.textContent = ok === false ? 'This name cannot be used.' : '';
      nameNote.classList.toggle('refused', ok === false);
    }, 250);
  });
  nameField.addEventListener('change', async () => {
    clearTimeout(checkTimer);
    const s = answered(await post(`${base}/let-name`, { name: nameField.value }), 'Name');
    if (s && nameNote.textContent === '') chosenName = nameField.value;
  });
  descriptionField.addEventListener('input', () => markDirty());
  descriptionField.addEventListener('change', async () => {
    answered(await post(`${base}/let-description`, { description: descriptionField.value }), 'Description');
  });

  async function applyVariables() {
    const s = answered(await post(`${base}/variables`, { code: editor.code(), variables }), 'Variables');
    if (s) { take(s); markDirty(); showStatus('Variables applied; the generated code follows them.'); }
  }

  async function check() {
    const ok = answered(await post(`${base}/check`, { code: editor.code() }), 'Check');
    if (ok === true) showStatus('Syntax OK: the program may run.', 'ok');
    else if (ok === false) { showStatus('The syntax check failed; see Problems.', 'error'); select('Problems'); }
  }

  async function run() {
    const inputs = variables.filter((v) => v.type === 'input');
    const values = await formBox('Run', inputs.map((v) => ({ name: v.name, value: v.default, unit: v.unit })), 'Run');
    if (!values) return;
    const numbers = {};
    for (const [k, v] of Object.entries(values)) numbers[k] = Number(String(v).replace(',', '.')) || 0;
    output.textContent = '';
    results.replaceChildren(el('div', { class: 'muted' }, 'Running…'));
    select('Debug output');
    const answer = answered(await post(`${base}/run`, { code: editor.code(), inputs: numbers }), 'Run');
    if (!answer) return;
    const lines = answer.outputs.map((o) => el('div', { class: 'output-line' }, `${o.name} = ${formatNumber(o.value)}${o.unit ? ` ${o.unit}` : ''}`));
    if (answer.runtimeError) {
      const e = answer.runtimeError;
      const where = e.part === 'visible' && e.line ? `line ${e.line}: ` : '';
      lines.unshift(el('div', { class: 'run-error' }, `${where}Run-time error ${e.number}: ${e.description}`));
      if (e.part === 'visible') editor.goTo(e.line);
    }
    if (answer.problems) { showProblems(answer.problems); lines.unshift(el('div', { class: 'run-error' }, 'The code does not compile; see Problems.')); }
    results.replaceChildren(...lines);
    select('Run');
  }

  async function save() {
    const s = answered(await post(`${base}/save`, { code: editor.code() }), 'Save');
    if (s) { take(s); dirty = false; showStatus(`Saved as ${s.name}.`, 'ok'); }
  }

  async function close() {
    if (dirty && !(await confirmBox('Close editor', 'This program has unsaved changes. Close it anyway?', 'Close'))) return;
    answered(await post(`${base}/close`), 'Close');
  }

  function showClosed() {
    if (closed) return;
    closed = true;
    document.getElementById('app').replaceChildren(el('main', { class: 'closed' },
      el('h1', {}, 'This editor has closed'), el('p', { class: 'muted' }, 'You can close this tab.')));
    window.close();
  }

  listen(id, {
    output: (e) => { output.textContent += `${e.line}\n`; output.scrollTop = output.scrollHeight; },
    running: (e) => { stopButton.classList.toggle('hidden', !e.running); runButton.disabled = e.running; },
    closed: showClosed,
  });
  (async () => {
    const answer = await get(base);
    const s = answered(answer, 'Loading');
    if (s) { take(s); editor.focusMain(); }
  })();
}

function formatNumber(value) {
  return Number.isInteger(value) ? String(value) : String(Number(value.toPrecision(15)));
}
