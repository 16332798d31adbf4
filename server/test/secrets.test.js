'use strict';
// The server side's secrets stay where they are: a mode-600 file, never on a command line,
// in the output of server/start or in a log, and neither are the tokens of a login.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const cloud = require('./support/cloud');

function logTexts() {
  const files = [
    ...fs.readdirSync(path.join(cloud.dir, 'logs')).map((name) => path.join(cloud.dir, 'logs', name)),
    path.join(cloud.dir, 'pg', 'postgres.log'),
  ];
  return files
    .filter((file) => fs.statSync(file).isFile() && !file.endsWith('.png'))
    .map((file) => [file, fs.readFileSync(file, 'utf8')]);
}

test('the secrets file is mode 600 and its values appear nowhere else', () => {
  const file = path.join(cloud.dir, 'secrets.json');
  assert.equal(fs.statSync(file).mode & 0o777, 0o600);
  const secrets = Object.values(cloud.readSecrets());
  const commandLines = execFileSync('ps', ['-eo', 'args'], { encoding: 'utf8' });
  for (const secret of secrets) {
    assert.ok(!commandLines.includes(secret), 'a secret is on a command line');
    for (const [name, text] of logTexts()) assert.ok(!text.includes(secret), `a secret is in ${name}`);
  }
  const settings = fs.readFileSync(path.join(cloud.dir, 'settings.json'), 'utf8');
  for (const secret of secrets) assert.ok(!settings.includes(secret), 'a secret is in settings.json');
});

test('access and session tokens of a login, good or refused, are not logged', async () => {
  const player = await cloud.graphPlayer('100000000000004');
  const refused = await cloud.cloudLoginWithGraph('100000000000005', player.token);
  assert.equal(refused.body.code, 101);
  await cloud.graph('GET', '/me', { token: `${player.token}x` });
  for (const [name, text] of logTexts()) {
    assert.ok(!text.includes(player.token), `an access token is in ${name}`);
    assert.ok(!text.includes(player.session), `a session token is in ${name}`);
  }
});
