'use strict';
// Parse Server's configuration for one state folder.
const path = require('node:path');
const { definitions } = require('./schema');
const { RevocationSafeCache } = require('./RevocationSafeCache');

function parseOptions({ secrets, settings, ports, serverURL, redisSocket }) {
  const db = encodeURIComponent(secrets.db_password);
  return {
    appId: settings.app_id,
    masterKey: secrets.master_key,
    maintenanceKey: secrets.maintenance_key,
    databaseURI: `postgres://postgres:${db}@127.0.0.1:${ports.postgres}/sugarloop`,
    serverURL,
    // One cache for every instance: a session logged out on one is gone on all at once.
    cacheAdapter: new RevocationSafeCache({ socket: { path: redisSocket } }),
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    schema: {
      definitions,
      strict: true,
      lockSchemas: true,
      deleteExtraFields: false,
      recreateModifiedFields: false,
    },
    allowClientClassCreation: false,
    // Friends read each other's display names through include=userid; the protected fields
    // of the schema keep everything else of a user private.
    enforcePrivateUsers: false,
    enableAnonymousUsers: true,
    auth: {
      facebook: {
        module: path.join(__dirname, 'auth', 'graph-auth-adapter.js'),
        graphUrl: `http://127.0.0.1:${ports.graph}`,
        graphAppId: settings.graph_app_id,
        graphAppSecret: secrets.graph_app_secret,
      },
    },
    logLevel: 'warn',
    mountGraphQL: false,
    // The stricter defaults of coming versions, taken now.
    fileUpload: { allowedFileUrlDomains: [] },
    pages: { encodePageParamHeaders: true },
    readOnlyMasterKeyIps: ['127.0.0.1', '::1'],
    allowAggregationForReadOnlyMasterKey: false,
    requestComplexity: {
      includeDepth: 10,
      includeCount: 100,
      subqueryDepth: 10,
      queryDepth: 10,
      graphQLDepth: 20,
      graphQLFields: 200,
      batchRequestLimit: 100,
    },
    protectedFieldsOwnerExempt: true,
    protectedFieldsTriggerExempt: true,
    protectedFieldsSaveResponseExempt: false,
    installation: { duplicateDeviceTokenActionEnforceAuth: true },
  };
}

module.exports = { parseOptions };
