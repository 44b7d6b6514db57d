// The author's road through the studio in a headless browser. Usage: node studio_road.mjs ZUVEZA DOCS_DIR
import { chromium } from '../../src/studio/web/node_modules/playwright-core/index.mjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, existsSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const [zuveza, docs] = process.argv.slice(2);
if (!existsSync('/usr/bin/chromium')) { console.log('SKIPPED: /usr/bin/chromium is not installed'); process.exit(0); }

const folder = mkdtempSync(join(tmpdir(), 'studio-'));
mkdirSync(join(folder, 'programs'));
writeFileSync(join(folder, 'settings.ini'), `[DESKTOP]\r\nUPFOLDER=${folder}/programs/\r\n`);
const studio = spawn(zuveza, ['studio', '--settings', join(folder, 'settings.ini'), '--no-open'], { stdio: ['ignore', 'pipe', 'pipe'] });
let stderr = '';
studio.stderr.on('data', (d) => { stderr += d; });
const url = await new Promise((resolve, reject) => {
  let out = '';
  studio.stdout.on('data', (d) => { out += d; const m = out.match(/^Studio: (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{64})$/m); if (m) resolve(m[1]); });
  studio.on('exit', () => reject(new Error(`studio exited: ${stderr}`)));
});

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1360, height: 860 } });
const step = (name) => console.log(`- ${name}`);
try {
  const explorer = await context.newPage();
  await explorer.goto(url);
  await explorer.getByText('No programs yet').waitFor();

  step('New opens an editor');
  let [editor] = await Promise.all([context.waitForEvent('page'), explorer.getByRole('button', { name: 'New' }).click()]);
  await editor.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await editor.inputValue('#program-name'), 'Untitled');

  step('name, description, variables');
  await editor.fill('#program-name', 'Pipe');
  await editor.press('#program-name', 'Tab');
  await editor.fill('#program-description', 'Flow through a pipe\nsecond line');
  await editor.press('#program-description', 'Tab');
  const addVariable = async (name, type, unit, dflt, description) => {
    await editor.getByRole('button', { name: 'Add variable' }).click();
    const row = editor.locator('.variable-table tbody tr').last();
    await row.locator('[data-field=name]').fill(name);
    await row.locator('[data-field=type]').selectOption(type);
    await row.locator('[data-field=unit]').fill(unit);
    await row.locator('[data-field=default]').fill(dflt);
    await row.locator('[data-field=description]').fill(description);
  };
  await addVariable('Diameter', 'input', 'm', '0.5', 'inner diameter');
  await addVariable('Speed', 'input', 'm/s', '2', 'mean speed');
  await addVariable('Flow', 'output', 'm3/s', '', 'volume flow');
  await editor.getByRole('button', { name: 'Apply variables' }).click();
  await editor.locator('.cm-content', { hasText: 'Diameter' }).waitFor();

  step('a typo shows at its line');
  // Line by line, closing the completion list first so that Enter breaks the line.
  const typeLines = async (...lines) => {
    for (const line of lines) {
      await editor.keyboard.type(line);
      await editor.keyboard.press('Escape');
      await editor.keyboard.press('Enter');
    }
  };
  const lineOf = async (text) => (await editor.locator('.cm-line').allTextContents()).findIndex((l) => l.startsWith(text)) + 1;
  const mainLine = await lineOf("'-------------ADD YOUR CODE BELOW");
  await editor.locator('.cm-line').nth(mainLine).click();
  await editor.keyboard.press('Home');
  await typeLines('Flow = 3.14159 / 4 * Diameter ^ 2 * Speed', 'Debug.Print "flow computed"', 'If Flow > 0 Then', 'Flow = Flow +');
  await editor.locator('.problem').first().waitFor();
  const problems = await editor.locator('.problem').allTextContents();
  assert.ok(problems.some((p) => p.startsWith(`line ${mainLine + 4}: `)), problems.join('; '));
  await editor.locator('.cm-lintRange-error').first().waitFor();
  await editor.screenshot({ path: join(docs, 'studio-editor.png') });

  step('fixed, Check, Run');
  await editor.keyboard.press('ArrowUp');
  await editor.keyboard.press('End');
  await editor.keyboard.type(' 0');
  await editor.keyboard.press('Escape');
  await editor.keyboard.press('ArrowDown');
  await typeLines('End If');
  await editor.getByText('No problems.').waitFor();
  await editor.getByRole('button', { name: 'Check' }).click();
  await editor.getByText('Syntax OK').waitFor();
  await editor.getByRole('button', { name: 'Run', exact: true }).click();
  assert.equal(await editor.inputValue('dialog input[name=Diameter]'), '0.5');
  await editor.fill('dialog input[name=Speed]', '4');
  await editor.locator('dialog').getByRole('button', { name: 'Run' }).click();
  await editor.getByText(/^Flow = 0\.78539\d* m3\/s$/).waitFor();
  await editor.getByRole('tab', { name: 'Debug output' }).click();
  assert.equal((await editor.locator('.debug-output').textContent()).trim(), 'flow computed');

  step('Save refreshes the explorer');
  await editor.getByRole('button', { name: 'Save' }).click();
  await editor.getByText('Saved as Pipe.').waitFor();
  await explorer.locator('tr[data-name=Pipe]').waitFor();
  assert.match(await explorer.locator('tr[data-name=Pipe]').textContent(), /Flow through a pipe✓/);

  step('a failing event shows the component\'s message');
  await editor.getByRole('button', { name: 'Add variable' }).click();
  await editor.locator('.variable-table tbody tr').last().locator('[data-field=name]').fill('flow');
  await editor.getByRole('button', { name: 'Apply variables' }).click();
  const box = editor.locator('dialog.message-box').last();
  await box.waitFor();
  assert.equal(await box.locator('.dialog-title').textContent(), 'ZuvezaVovozev Error');
  assert.match(await box.locator('.dialog-text').textContent(), /was generated by sax:objEditor_AddVariable Event\n.*This name is already in use for this Program\.$/s);
  while (await editor.locator('dialog.message-box').count()) await editor.locator('dialog.message-box').last().getByRole('button', { name: 'OK' }).click();
  assert.match(stderr, /ZuvezaVovozev Error: Error # .*sax:objEditor_AddVariable Event/);

  step('reload gets the state back');
  await editor.reload();
  await editor.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await editor.inputValue('#program-name'), 'Pipe');
  assert.match(await editor.locator('.cm-content').textContent(), /Debug\.Print "flow computed"/);

  step('a runaway macro is stopped');
  const endLine = await lineOf("'---------------------AND ABOVE THIS LINE");
  await editor.locator('.cm-line').nth(endLine - 2).click();
  await editor.keyboard.press('End');
  await typeLines('', 'Do', 'Loop');
  await editor.getByRole('button', { name: 'Run', exact: true }).click();
  await editor.locator('dialog').getByRole('button', { name: 'Run' }).click();
  await editor.getByRole('button', { name: 'Stop' }).click();
  await editor.locator('.run-error').waitFor();
  assert.match(await editor.locator('.run-error').textContent(), /^line \d+: Run-time error/);

  step('two editors at once');
  await explorer.getByRole('button', { name: 'Close' }).isVisible();
  const [second] = await Promise.all([context.waitForEvent('page'), explorer.getByRole('button', { name: 'New' }).click()]);
  await second.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await second.inputValue('#program-name'), 'Untitled');
  assert.equal(await editor.inputValue('#program-name'), 'Pipe');
  await second.getByRole('button', { name: 'Close' }).click();
  await second.getByText('This editor has closed').waitFor().catch(() => {});

  step('close, reopen, delete');
  editor.on('dialog', (d) => d.accept());
  await editor.getByRole('button', { name: 'Close' }).click();
  await editor.locator('dialog.confirm-box').getByRole('button', { name: 'Close' }).click();
  await explorer.locator('tr[data-name=Pipe]').click();
  await explorer.screenshot({ path: join(docs, 'studio-explorer.png') });
  const [reopened] = await Promise.all([context.waitForEvent('page'), explorer.locator('tr[data-name=Pipe]').dblclick()]);
  await reopened.waitForSelector('body[data-loaded] .cm-content');
  assert.equal(await reopened.inputValue('#program-name'), 'Pipe');
  await reopened.getByRole('button', { name: 'Close' }).click();
  await explorer.getByRole('button', { name: 'Delete' }).click();
  await explorer.locator('dialog.confirm-box').getByRole('button', { name: 'Delete' }).click();
  await explorer.getByText('No programs yet').waitFor();
  assert.ok(!existsSync(join(folder, 'programs', 'Pipe.ucx')));

  step('Close ends the studio');
  // Listen first: under load the studio may be gone before the click resolves.
  const exited = new Promise((resolve) => studio.on('exit', resolve));
  await explorer.getByRole('button', { name: 'Close' }).click();
  const code = await exited;
  console.log(`studio exited with ${code}`);
} catch (e) { for (const [i, p] of context.pages().entries()) await p.screenshot({ path: `/tmp/studio-fail-${i}.png` }); throw e; } finally {
  await browser.close();
  studio.kill('SIGINT');
}
