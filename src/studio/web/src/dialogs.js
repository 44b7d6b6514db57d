// Modal dialogs: the component's message boxes (the same in every page until one closes them)
// and the page's own confirmations.
import { el } from './api.js';

const open = new Map();

export function showMessage({ id, title, text }) {
  if (open.has(id)) return;
  const ok = el('button', { class: 'primary', onclick: () => {
    fetch(`/api/message/${id}/close`, { method: 'POST', credentials: 'same-origin',
      headers: { 'Content-Type': 'application/json' }, body: '{}' });
    closeMessage(id);
  } }, 'OK');
  const dialog = el('dialog', { class: 'message-box', 'data-message': id },
    el('div', { class: 'dialog-title' }, title),
    el('div', { class: 'dialog-text' }, text.replace(/\r\n?/g, '\n')),
    el('div', { class: 'dialog-buttons' }, ok));
  dialog.addEventListener('cancel', (e) => e.preventDefault());
  document.body.append(dialog);
  open.set(id, dialog);
  dialog.showModal();
  ok.focus();
}

export function closeMessage(id) {
  const dialog = open.get(id);
  if (!dialog) return;
  open.delete(id);
  dialog.close();
  dialog.remove();
}

export function confirmBox(title, text, yes = 'OK') {
  return new Promise((resolve) => {
    const done = (answer) => { dialog.close(); dialog.remove(); resolve(answer); };
    const dialog = el('dialog', { class: 'confirm-box' },
      el('div', { class: 'dialog-title' }, title),
      el('div', { class: 'dialog-text' }, text),
      el('div', { class: 'dialog-buttons' },
        el('button', { onclick: () => done(false) }, 'Cancel'),
        el('button', { class: 'primary danger', onclick: () => done(true) }, yes)));
    dialog.addEventListener('cancel', () => done(false));
    document.body.append(dialog);
    dialog.showModal();
  });
}

// A form dialog; resolves with the form's values, or null when cancelled.
export function formBox(title, fields, submit) {
  return new Promise((resolve) => {
    const inputs = fields.map((f) => el('input', { name: f.name, value: f.value, type: 'text',
      'aria-label': f.name, autocomplete: 'off' }));
    const done = (values) => { dialog.close(); dialog.remove(); resolve(values); };
    const form = el('form', { method: 'dialog', onsubmit: (e) => {
      e.preventDefault();
      done(Object.fromEntries(inputs.map((i) => [i.name, i.value])));
    } },
      el('div', { class: 'dialog-title' }, title),
      fields.length === 0 ? el('p', { class: 'muted' }, 'This program has no input variables.') : '',
      el('div', { class: 'form-grid' }, fields.map((f, i) => [
        el('label', { for: `field-${i}` }, f.name),
        Object.assign(inputs[i], { id: `field-${i}` }),
        el('span', { class: 'muted' }, f.unit || '')])),
      el('div', { class: 'dialog-buttons' },
        el('button', { type: 'button', onclick: () => done(null) }, 'Cancel'),
        el('button', { type: 'submit', class: 'primary' }, submit)));
    const dialog = el('dialog', { class: 'form-box' }, form);
    dialog.addEventListener('cancel', () => done(null));
    document.body.append(dialog);
    dialog.showModal();
    inputs[0]?.focus();
  });
}
