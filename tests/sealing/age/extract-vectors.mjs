// SPDX-License-Identifier: GPL-3.0-or-later
// Writes each of C2SP's age test vectors (npm package cctv-age) into the folder given, one file
// a vector, its zlib-compressed files inflated (and their "compressed" line dropped), so that the
// C++ table test reads plain files.
import * as vectors from 'cctv-age';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

const [folder] = process.argv.slice(2);
if (!folder) {
  console.error('usage: extract-vectors.mjs FOLDER');
  process.exit(2);
}
rmSync(folder, { recursive: true, force: true });
mkdirSync(folder, { recursive: true });
let count = 0;
for (const [name, bytes] of Object.entries(vectors)) {
  const buffer = Buffer.from(bytes);
  const split = buffer.indexOf('\n\n');
  const header = buffer.subarray(0, split).toString('latin1').split('\n');
  let body = buffer.subarray(split + 2);
  if (header.includes('compressed: zlib')) body = inflateSync(body);
  const kept = header.filter((line) => !line.startsWith('compressed: '));
  writeFileSync(join(folder, name), Buffer.concat([Buffer.from(kept.join('\n') + '\n\n', 'latin1'), body]));
  ++count;
}
console.log(`${count} age test vectors written to ${folder}`);
