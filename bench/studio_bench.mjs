// Figures of the studio (not a test): diagnostics latency for a 200-line program, the explorer's
// first paint on 1,000 programs, and the bundle's size. Usage:
//   node bench/studio_bench.mjs build/default/src/cli/zuveza
import { chromium } from '../src/studio/web/node_modules/playwright-core/index.mjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';

const zuveza = process.argv[2];
const folder = mkdtempSync(join(tmpdir(), 'studio-bench-'));
mkdirSync(join(folder, 'programs'));
writeFileSync(join(folder, 'settings.ini'), `[DESKTOP]\r\nUPFOLDER=${folder}/programs/\r\n`);
// Program files in the store's format: name~description~syntax flag~variables~code.
for (let i = 1; i <= 1000; i++) {
  const name = `P${String(i).padStart(4, '0')}`;
  writeFileSync(join(folder, 'programs', `${name}.ucx`), `${name}~Program ${i}~0~1~Flow~~~~~1~Flow = ${i}\r\n`);
}
const studio = spawn(zuveza, ['studio', '--settings', join(folder, 'settings.ini'), '--no-open'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve) => {
  let out = '';
  studio.stdout.on('data', (d) => { out += d; const m = out.match(/^Studio: (\S+)$/m); if (m) resolve(m[1]); });
});
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage();
const start = Date.now();
await page.goto(url);
await page.locator('tr[data-name=P1000]').waitFor();
const paint = Date.now() - start;
// Again in a browser that is already up: what an author sees on a reload.
const again = Date.now();
await page.reload();
await page.locator('tr[data-name=P1000]').waitFor();
const repaint = Date.now() - again;

const [editor] = await Promise.all([page.context().waitForEvent('page'), page.getByRole('button', { name: 'New' }).click()]);
await editor.waitForSelector('.cm-content');
const id = new URL(editor.url()).pathname.split('/').pop();
const state = await editor.evaluate(async (id) => (await (await fetch(`/api/editor/${id}`)).json()).result, id);
const body = Array.from({ length: 200 }, (_, i) => `Debug.Print ${i} * 2 + Sqr(${i})`).join('\r\n');
const code = state.code.replace(/(ADD YOUR CODE BELOW THIS LINE-*\r\n)/, `$1${body}\r\n`);
const times = await editor.evaluate(async ({ id, code }) => {
  const t = [];
  for (let i = 0; i < 20; i++) {
    const c = code + (i % 2 ? '' : ' ');  // a change each time, as typing makes
    const s = performance.now();
    await fetch(`/api/editor/${id}/diagnose`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ code: c }) });
    t.push(performance.now() - s);
  }
  return t.sort((a, b) => a - b);
}, { id, code });
const bundle = statSync(join(dirname(zuveza), '../studio/web/studio.js')).size;
console.log(`explorer first paint, 1000 programs: ${paint} ms (fresh browser), ${repaint} ms (reload)`);
console.log(`diagnostics, 200-line program: median ${times[10].toFixed(1)} ms, max ${times[19].toFixed(1)} ms`);
console.log(`bundle: ${bundle} bytes`);
await browser.close();
studio.kill('SIGINT');
