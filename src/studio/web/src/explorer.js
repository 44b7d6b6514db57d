// The explorer page: the stored programs, a filter, New, Open, Delete and Close.
import { get, post, listen, el, failureText } from './api.js';
import { confirmBox } from './dialogs.js';

export function startExplorer() {
  document.title = 'Programs · ZuvezaVovozev Studio';
  let programs = [];
  let selected = null;
  let closed = false;

  const filter = el('input', { type: 'search', placeholder: 'Filter programs', 'aria-label': 'Filter',
    oninput: () => render() });
  const status = el('div', { class: 'status', role: 'status' });
  const body = el('tbody');
  const count = el('span', { class: 'muted' });
  const editors = el('ul', { class: 'editor-links' });
  const button = (label, action, cls = '') => el('button', { class: cls, onclick: action }, label);
  const openButton = button('Open', () => selected && open(selected));
  const deleteButton = button('Delete', () => selected && remove(selected), 'danger');

  document.getElementById('app').replaceChildren(
    el('header', { class: 'bar' },
      el('div', { class: 'brand' }, el('span', { class: 'logo' }, 'Z'), 'ZuvezaVovozev Studio'),
      el('div', { class: 'actions' },
        button('New', () => act('/api/explorer/new'), 'primary'), openButton, deleteButton,
        button('Close', () => act('/api/explorer/close')))),
    el('main', { class: 'explorer' },
      el('div', { class: 'toolbar' }, el('h1', {}, 'Programs', count), filter),
      el('table', { class: 'programs' },
        el('thead', {}, el('tr', {}, el('th', {}, 'Name'), el('th', {}, 'Description'),
          el('th', { class: 'checked' }, 'Checked'))),
        body),
      el('section', { class: 'open-editors' }, el('h2', {}, 'Open editors'), editors)),
    status);

  function render() {
    const words = filter.value.trim().toLowerCase();
    const shown = programs.filter((p) => !words ||
      `${p.name} ${p.description}`.toLowerCase().includes(words));
    count.textContent = ` ${programs.length}`;
    if (!programs.some((p) => p.name === selected)) selected = null;
    openButton.disabled = deleteButton.disabled = selected === null;
    body.replaceChildren(...shown.map((p) => el('tr', {
      class: p.name === selected ? 'selected' : '', 'data-name': p.name,
      onclick: () => { selected = p.name; render(); },
      ondblclick: () => open(p.name) },
      el('td', { class: 'name' }, p.name),
      el('td', { class: 'description' }, p.description),
      el('td', { class: 'checked' }, p.checked ? el('span', { class: 'badge ok', title: 'Syntax checked' }, '✓')
        : el('span', { class: 'badge', title: 'Not checked' }, '–')))));
    if (shown.length === 0) {
      body.append(el('tr', { class: 'empty' }, el('td', { colspan: 3 },
        programs.length ? 'No program matches the filter.' : 'No programs yet. Press New to write one.')));
    }
  }

  async function refresh() {
    const answer = await get('/api/explorer');
    if (answer.result?.gone) return showClosed();
    if (Array.isArray(answer.result)) { programs = answer.result; render(); }
  }

  async function act(path, body) {
    status.textContent = '';
    const answer = await post(path, body);
    for (const id of answer.opened ?? []) openEditor(id);
    const failure = failureText(answer);
    if (failure) status.textContent = failure;
    if (Array.isArray(answer.result)) { programs = answer.result; render(); }
    return answer;
  }

  const open = (name) => act('/api/explorer/open', { name });
  async function remove(name) {
    if (await confirmBox('Delete program', `Delete the program "${name}"? Its file is removed.`, 'Delete')) {
      await act('/api/explorer/delete', { name });
    }
  }

  function openEditor(id) {
    window.open(`/editor/${id}`, `zuveza-${id}`);
    addEditorLink(id);
  }
  function addEditorLink(id) {
    if (editors.querySelector(`[data-id="${id}"]`)) return;
    editors.append(el('li', { 'data-id': id }, el('a', { href: `/editor/${id}`, target: `zuveza-${id}` }, `Editor ${id.slice(1)}`)));
  }

  function showClosed() {
    if (closed) return;
    closed = true;
    document.getElementById('app').replaceChildren(el('main', { class: 'closed' },
      el('h1', {}, 'The explorer has closed'), el('p', { class: 'muted' }, 'You can close this tab.')));
    window.close();
  }

  listen('explorer', {
    refresh,
    closed: showClosed,
    'editor-opened': (e) => addEditorLink(e.id),
    'editor-closed': (e) => editors.querySelector(`[data-id="${e.id}"]`)?.remove(),
  }, refresh);
  render();
}
