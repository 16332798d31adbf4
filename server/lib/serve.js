'use strict';
// What the two server processes share: started as `node SCRIPT DIR`, listening on a free port
// of 127.0.0.1, and stopping cleanly on SIGTERM from server/stop.

function listenOnFreePort(server) {
  // Longer than clients keep idle connections, so none sends on a socket being closed.
  server.keepAliveTimeout = 65000;
  server.headersTimeout = 66000;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server.address().port));
  });
}

function serveFromStateDir(name, script, main) {
  const dir = process.argv[2];
  if (!dir) {
    console.error(`usage: node ${script} DIR`);
    process.exit(2);
  }
  main(dir)
    .then((server) => {
      const stop = () => server.close(() => process.exit(0));
      process.on('SIGTERM', stop);
      process.on('SIGINT', stop);
    })
    .catch((error) => {
      console.error(`${name} failed to start: ${error instanceof Error ? error.message : error}`);
      process.exit(1);
    });
}

module.exports = { listenOnFreePort, serveFromStateDir };
