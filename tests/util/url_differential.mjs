// Differential test of the shell's URL parser against Node's built-in URL:
// runs the C++ field printer over the case table and compares every field.
// Usage: node url_differential.mjs <url_fields executable> <cases.json>
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

const [printer, casesPath] = process.argv.slice(2);
if (!printer || !casesPath) {
  console.error('usage: node url_differential.mjs <url_fields> <cases.json>');
  process.exit(2);
}

const FIELDS = ['href', 'protocol', 'username', 'password', 'host', 'hostname', 'port',
  'pathname', 'search', 'hash', 'origin'];

function nodeFields(input, base) {
  try {
    const url = base === undefined ? new URL(input) : new URL(input, base);
    return Object.fromEntries(FIELDS.map((f) => [f, url[f]]));
  } catch {
    return null;
  }
}

const cases = JSON.parse(readFileSync(casesPath, 'utf8'));
const output = execFileSync(printer, [casesPath], { encoding: 'utf8', maxBuffer: 64 << 20 });
const lines = output.split('\n').filter((l) => l.length > 0).map((l) => JSON.parse(l));
if (lines.length !== cases.length) {
  console.error(`printer gave ${lines.length} results for ${cases.length} cases`);
  process.exit(1);
}

const show = (c) => JSON.stringify(c.input) + (c.base === undefined ? '' : ` against ${JSON.stringify(c.base)}`);
let differences = 0;
cases.forEach((c, i) => {
  const ours = lines[i];
  if (ours.input !== c.input) {
    console.error(`case ${i}: printer echoed ${JSON.stringify(ours.input)} for ${show(c)}`);
    differences++;
    return;
  }
  const expected = nodeFields(c.input, c.base);
  if (expected === null) {
    if (!ours.failure) {
      console.error(`${show(c)}: Node fails, ours gives ${ours.fields.href}`);
      differences++;
    }
    return;
  }
  if (ours.failure) {
    console.error(`${show(c)}: Node gives ${expected.href}, ours fails (${ours.error})`);
    differences++;
    return;
  }
  for (const f of FIELDS) {
    if (ours.fields[f] !== expected[f]) {
      console.error(`${show(c)}: ${f} differs: Node ${JSON.stringify(expected[f])}, ours ${JSON.stringify(ours.fields[f])}`);
      differences++;
    }
  }
});

const failures = lines.filter((l) => l.failure).length;
console.log(`${cases.length} cases (${failures} failing to parse on both sides), ${differences} differences`);
process.exit(differences === 0 ? 0 : 1);
