// Talks to the studio: actions as JSON over fetch, server push over one event stream a page.
import { showMessage, closeMessage } from './dialogs.js';

export async function get(path) {
  const response = await fetch(path, { credentials: 'same-origin' });
  return response.json();
}

export async function post(path, body = {}) {
  const response = await fetch(path, {
    method: 'POST',
    credentials: 'same-origin',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return response.json();
}

// `handlers` by event type; `onConnect` runs on every (re)connection, so a page that lost the
// stream takes its state back.
export function listen(window, handlers, onConnect) {
  const stream = new EventSource(`/api/events?window=${encodeURIComponent(window)}`);
  stream.onopen = () => onConnect?.();
  stream.onmessage = (e) => {
    const event = JSON.parse(e.data);
    if (event.type === 'message') showMessage(event);
    else if (event.type === 'message-closed') closeMessage(event.id);
    else handlers[event.type]?.(event);
  };
  return stream;
}

export function el(tag, props = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === 'class') node.className = v;
    else if (k.startsWith('on')) node.addEventListener(k.slice(2), v);
    else if (v !== undefined && v !== null && v !== false) node.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat(Infinity)) node.append(c instanceof Node ? c : document.createTextNode(String(c)));
  return node;
}

// The failure of an event as the component reported it.
export function failureText(answer) {
  if (answer?.error) return answer.error.description || `Error ${answer.error.number}`;
  if (answer?.failure) return answer.failure;
  return '';
}
