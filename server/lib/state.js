'use strict';
// The state folder that server/start keeps: secrets (mode 600, made at first start), the ports
// the servers listen on and their logs. Every server process is given only the folder.
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const SECRET_NAMES = [
  'db_password',
  'master_key',
  'maintenance_key',
  'graph_signing_secret',
  'graph_app_secret',
];

function secretsPath(dir) {
  return path.join(dir, 'secrets.json');
}

function newSecret() {
  return crypto.randomBytes(32).toString('base64url');
}

// Creates the file only when it is missing, so a second start keeps the database password
// the cluster was made with.
function ensureSecrets(dir) {
  const file = secretsPath(dir);
  if (!fs.existsSync(file)) {
    const secrets = Object.fromEntries(SECRET_NAMES.map((name) => [name, newSecret()]));
    fs.writeFileSync(file, `${JSON.stringify(secrets, null, 2)}\n`, { mode: 0o600, flag: 'wx' });
  }
  fs.chmodSync(file, 0o600);
}

function readSecrets(dir) {
  const secrets = JSON.parse(fs.readFileSync(secretsPath(dir), 'utf8'));
  for (const name of SECRET_NAMES) {
    if (typeof secrets[name] !== 'string' || secrets[name].length < 16) {
      throw new Error(`${secretsPath(dir)}: "${name}" is missing; remove the folder and start again`);
    }
  }
  return secrets;
}

function runFile(dir, name) {
  return path.join(dir, 'run', name);
}

function readPort(dir, name) {
  const text = fs.readFileSync(runFile(dir, `${name}.port`), 'utf8').trim();
  const port = Number(text);
  if (!Number.isInteger(port) || port <= 0 || port > 65535) {
    throw new Error(`${runFile(dir, `${name}.port`)} holds no port: "${text}"`);
  }
  return port;
}

// Written after listening, so a reader never sees a port that is not served yet.
function writePort(dir, name, port) {
  const file = runFile(dir, `${name}.port`);
  fs.writeFileSync(`${file}.tmp`, `${port}\n`);
  fs.renameSync(`${file}.tmp`, file);
}

function readSettings(dir) {
  return JSON.parse(fs.readFileSync(path.join(dir, 'settings.json'), 'utf8'));
}

module.exports = { ensureSecrets, readSecrets, readPort, writePort, readSettings, runFile };

// Commands for server/start, which keeps every secret off command lines and terminals.
const commands = {
  'ensure-secrets': (dir) => ensureSecrets(dir),
  // The password file initdb reads once; start deletes it straight after.
  'write-db-password': (dir, file) => {
    fs.writeFileSync(file, `${readSecrets(dir).db_password}\n`, { mode: 0o600, flag: 'wx' });
  },
};

if (require.main === module) {
  const [name, ...args] = process.argv.slice(2);
  const command = commands[name];
  if (!command || args.length < command.length) {
    console.error('usage: state.js ensure-secrets DIR | write-db-password DIR FILE');
    process.exit(2);
  }
  command(...args);
}
