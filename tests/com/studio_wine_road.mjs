// The studio of the Automation server, driven in a headless browser while a Windows host runs
// it under Wine. Usage: node studio_wine_road.mjs URL PROGRAM_FOLDER MESSAGE_LOG
import { chromium } from '../../src/studio/web/node_modules/playwright-core/index.mjs';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const [url, folder, messageLog] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1360, height: 860 } });
const step = (name) => console.log(`- ${name}`);
try {
  const explorer = await context.newPage();
  await explorer.goto(url);
  await explorer.getByText('No programs yet').waitFor();

  step('New opens an editor');
  const [editor] = await Promise.all([context.waitForEvent('page'), explorer.getByRole('button', { name: 'New' }).click()]);
  await editor.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await editor.inputValue('#program-name'), 'Untitled');

  step('name, variables, code');
  await editor.fill('#program-name', 'Doubler');
  await editor.press('#program-name', 'Tab');
  await editor.fill('#program-description', 'Twice the input');
  await editor.press('#program-description', 'Tab');
  const addVariable = async (name, type, unit, dflt) => {
    await editor.getByRole('button', { name: 'Add variable' }).click();
    const row = editor.locator('.variable-table tbody tr').last();
    await row.locator('[data-field=name]').fill(name);
    await row.locator('[data-field=type]').selectOption(type);
    await row.locator('[data-field=unit]').fill(unit);
    await row.locator('[data-field=default]').fill(dflt);
  };
  await addVariable('Length', 'input', 'm', '1.5');
  await addVariable('Twice', 'output', 'm', '');
  await editor.getByRole('button', { name: 'Apply variables' }).click();
  await editor.locator('.cm-content', { hasText: 'Length' }).waitFor();
  const lines = await editor.locator('.cm-line').allTextContents();
  const below = lines.findIndex((l) => l.startsWith("'-------------ADD YOUR CODE BELOW")) + 1;
  await editor.locator('.cm-line').nth(below).click();
  await editor.keyboard.press('Home');
  await editor.keyboard.type('Twice = Length * 2');
  await editor.keyboard.press('Escape');
  await editor.keyboard.press('Enter');
  await editor.getByText('No problems.').waitFor();

  step('Check and Run');
  await editor.getByRole('button', { name: 'Check' }).click();
  await editor.getByText('Syntax OK').waitFor();
  await editor.getByRole('button', { name: 'Run', exact: true }).click();
  assert.equal(await editor.inputValue('dialog input[name=Length]'), '1.5');
  await editor.fill('dialog input[name=Length]', '4');
  await editor.locator('dialog').getByRole('button', { name: 'Run' }).click();
  await editor.getByText(/^Twice = 8 m$/).waitFor();

  step('a failing event shows the component\'s message in the page and the log');
  await editor.getByRole('button', { name: 'Add variable' }).click();
  await editor.locator('.variable-table tbody tr').last().locator('[data-field=name]').fill('twice');
  await editor.getByRole('button', { name: 'Apply variables' }).click();
  const box = editor.locator('dialog.message-box').last();
  await box.waitFor();
  assert.equal(await box.locator('.dialog-title').textContent(), 'ZuvezaVovozev Error');
  assert.match(await box.locator('.dialog-text').textContent(), /sax:objEditor_AddVariable Event\n.*This name is already in use for this Program\.$/s);
  while (await editor.locator('dialog.message-box').count()) await editor.locator('dialog.message-box').last().getByRole('button', { name: 'OK' }).click();
  assert.match(readFileSync(messageLog, 'utf8'), /ZuvezaVovozev Error: .*sax:objEditor_AddVariable Event/s);
  await editor.getByRole('button', { name: 'Remove variable 3' }).click();
  await editor.getByRole('button', { name: 'Apply variables' }).click();

  step('Save refreshes the explorer');
  await editor.getByRole('button', { name: 'Save' }).click();
  await editor.getByText('Saved as Doubler.').waitFor();
  await explorer.locator('tr[data-name=Doubler]').waitFor();

  step('Close the editor, then the explorer');
  // The closed editor's page closes its own tab.
  const editorGone = editor.waitForEvent('close');
  await editor.getByRole('button', { name: 'Close' }).click();
  await editorGone;
  await explorer.getByRole('button', { name: 'Close' }).click();

  step('the program file on disk');
  const file = join(folder, 'Doubler.ucx');
  assert.ok(existsSync(file), `${file} was not written`);
  const stored = readFileSync(file, 'latin1');
  assert.match(stored, /Twice = Length \* 2/);
  assert.match(stored, /Twice the input/);
  assert.match(stored, /Length/);
  console.log('road passed');
} catch (e) { for (const [i, p] of context.pages().entries()) await p.screenshot({ path: `/tmp/studio-wine-fail-${i}.png` }); throw e; } finally {
  await browser.close();
}
