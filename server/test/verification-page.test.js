'use strict';
// The verification page in a real browser (Debian's Chromium, headless): a person enters the
// code the game shows, chooses an account and approves; the game's poll then gets a token.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { chromium } = require('playwright-core');
const cloud = require('./support/cloud');

const JUNO = '100000000000003';

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not installed (Debian package chromium; scripts/bootstrap installs it)');
  }
}

let browser;
test.before(async () => {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
});
test.after(() => browser && browser.close());

test('enter the code, choose an account, approve: the poll yields that account\'s token', async () => {
  const started = await cloud.graph('POST', '/device/login', { params: { scope: 'public_profile,user_friends' } });
  const page = await browser.newPage();
  await page.goto(started.body.verification_uri);
  await page.fill('#user_code', started.body.user_code.toLowerCase());
  await page.click('#continue');
  await page.waitForSelector('.accounts');
  const shown = await page.$$eval('.accounts li', (items) =>
    items.map((item) => [item.textContent.trim(), item.querySelector('img').naturalWidth]),
  );
  assert.equal(shown.length, 8);
  for (const [name, width] of shown) assert.ok(width > 0, `the picture of ${name} loaded`);
  await page.check(`input[name=player][value="${JUNO}"]`);
  await page.screenshot({ path: path.join(cloud.dir, 'logs', 'verification-page.png') });
  await page.click('#approve');
  assert.match(await page.textContent('#result'), /Logged in as Juno Hartley/);
  const status = await cloud.pollForToken(started.body.code, started.body.interval);
  const me = await cloud.graph('GET', '/me', { token: status.access_token, params: { fields: 'id,first_name' } });
  assert.deepEqual(me.body, { id: JUNO, first_name: 'Juno' });
  await page.close();
});

test('a wrong code is told on the page; cancelling declines the login', async () => {
  const started = await cloud.graph('POST', '/device/login', {});
  const page = await browser.newPage();
  await page.goto(started.body.verification_uri);
  await page.fill('#user_code', 'WRONG123');
  await page.click('#continue');
  assert.match(await page.textContent('#problem'), /not valid or has expired/);
  await page.fill('#user_code', started.body.user_code);
  await page.click('#continue');
  await page.click('#deny');
  assert.match(await page.textContent('#result'), /not given access/);
  const status = await cloud.pollForToken(started.body.code, started.body.interval);
  assert.equal(status.error.error_subcode, 1349173);
  await page.close();
});
