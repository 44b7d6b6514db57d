// Steps through the studio's pages that every browser road takes, whichever host serves them.
import { chromium } from '../../src/studio/web/node_modules/playwright-core/index.mjs';
import assert from 'node:assert/strict';

export const step = (name) => console.log(`- ${name}`);

export async function launchBrowser() {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const context = await browser.newContext({ viewport: { width: 1360, height: 860 } });
  return { browser, context };
}

// The explorer of a folder with no programs yet.
export async function openEmptyExplorer(context, url) {
  const explorer = await context.newPage();
  await explorer.goto(url);
  await explorer.getByText('No programs yet').waitFor();
  return explorer;
}

// The explorer's New opens a new program's editor in a page of its own.
export async function openNewEditor(context, explorer) {
  const [editor] = await Promise.all([context.waitForEvent('page'), explorer.getByRole('button', { name: 'New' }).click()]);
  await editor.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await editor.inputValue('#program-name'), 'Untitled');
  return editor;
}

export async function nameProgram(editor, name, description) {
  await editor.fill('#program-name', name);
  await editor.press('#program-name', 'Tab');
  await editor.fill('#program-description', description);
  await editor.press('#program-description', 'Tab');
}

export async function addVariable(editor, name, type, unit, dflt, description) {
  await editor.getByRole('button', { name: 'Add variable' }).click();
  const row = editor.locator('.variable-table tbody tr').last();
  await row.locator('[data-field=name]').fill(name);
  await row.locator('[data-field=type]').selectOption(type);
  await row.locator('[data-field=unit]').fill(unit);
  await row.locator('[data-field=default]').fill(dflt);
  if (description !== undefined) await row.locator('[data-field=description]').fill(description);
}

// The component's error box shows in the page with `text`; then every box is closed.
export async function expectErrorBox(editor, text) {
  const box = editor.locator('dialog.message-box').last();
  await box.waitFor();
  assert.equal(await box.locator('.dialog-title').textContent(), 'ZuvezaVovozev Error');
  assert.match(await box.locator('.dialog-text').textContent(), text);
  while (await editor.locator('dialog.message-box').count()) await editor.locator('dialog.message-box').last().getByRole('button', { name: 'OK' }).click();
}

export async function screenshotPages(context, prefix) {
  for (const [i, p] of context.pages().entries()) await p.screenshot({ path: `${prefix}-${i}.png` });
}
