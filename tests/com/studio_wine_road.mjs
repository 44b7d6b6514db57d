// The studio of the Automation server, driven in a headless browser while a Windows host runs
// it under Wine. Usage: node studio_wine_road.mjs URL PROGRAM_FOLDER MESSAGE_LOG
import { addVariable, expectErrorBox, launchBrowser, nameProgram, openEmptyExplorer, openNewEditor, screenshotPages, step } from '../support/studio_pages.mjs';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const [url, folder, messageLog] = process.argv.slice(2);
const { browser, context } = await launchBrowser();
try {
  const explorer = await openEmptyExplorer(context, url);

  step('New opens an editor');
  const editor = await openNewEditor(context, explorer);

  step('name, variables, code');
  await nameProgram(editor, 'Doubler', 'Twice the input');
  await addVariable(editor, 'Length', 'input', 'm', '1.5');
  await addVariable(editor, 'Twice', 'output', 'm', '');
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
  await expectErrorBox(editor, /sax:objEditor_AddVariable Event\n.*This name is already in use for this Program\.$/s);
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
} catch (e) { await screenshotPages(context, '/tmp/studio-wine-fail'); throw e; } finally {
  await browser.close();
}
