// Bundles the pages and writes them, with a C++ file that holds their bytes, into OUT_DIR.
import { build } from 'esbuild';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2] ?? join(here, 'dist');
mkdirSync(out, { recursive: true });

await build({
  entryPoints: [join(here, 'src/main.js')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: 'es2020',
  legalComments: 'none',
  outfile: join(out, 'studio.js'),
  logLevel: 'warning',
});

// Stored compressed: the server hands the bytes on as they are, with Content-Encoding gzip.
const bytes = (name) => {
  const data = gzipSync(readFileSync(name), { level: 9 });
  const lines = [];
  for (let i = 0; i < data.length; i += 24) {
    lines.push(Array.from(data.subarray(i, i + 24), (b) => `${b}`).join(','));
  }
  return { size: data.length, text: lines.join(',\n') };
};
const js = bytes(join(out, 'studio.js'));
const css = bytes(join(here, 'src/studio.css'));
writeFileSync(join(out, 'web_assets.cpp'), `// Generated from src/studio/web by build.mjs.
#include "studio/web_assets.h"

namespace zuv::studio {

namespace {
const unsigned char kScript[] = {
${js.text}};
const unsigned char kStyle[] = {
${css.text}};
}  // namespace

std::string_view StudioScript() {
  return {reinterpret_cast<const char*>(kScript), ${js.size}};
}

std::string_view StudioStyle() {
  return {reinterpret_cast<const char*>(kStyle), ${css.size}};
}

}  // namespace zuv::studio
`);
