'use strict';
// Reading requests and writing answers: parameters come from the query and, for POST, from a
// form or JSON body, as the Graph API takes them.
const { GraphError } = require('./GraphError');

const MAX_BODY_BYTES = 64 * 1024;

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new GraphError(413, 100, '(#100) The request body is larger than 64 KiB'));
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    request.on('error', reject);
  });
}

function bodyParameters(request, body) {
  const type = String(request.headers['content-type'] || '').split(';')[0].trim();
  if (body === '') return {};
  if (type === 'application/json') {
    let parsed;
    try {
      parsed = JSON.parse(body);
    } catch {
      throw GraphError.invalidParameter('The request body is not valid JSON');
    }
    if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) {
      throw GraphError.invalidParameter('The request body must be a JSON object');
    }
    return Object.fromEntries(
      Object.entries(parsed).map(([key, value]) => [key, typeof value === 'string' ? value : JSON.stringify(value)]),
    );
  }
  return Object.fromEntries(new URLSearchParams(body));
}

async function requestParameters(request, url) {
  const parameters = Object.fromEntries(url.searchParams);
  if (request.method === 'POST') Object.assign(parameters, bodyParameters(request, await readBody(request)));
  return parameters;
}

// The token from access_token, or from an "Authorization: Bearer|OAuth" header.
function accessToken(request, parameters) {
  if (parameters.access_token) return parameters.access_token;
  const header = String(request.headers.authorization || '');
  const match = /^(?:Bearer|OAuth)\s+(\S+)$/i.exec(header);
  return match ? match[1] : '';
}

function send(response, status, contentType, body, headers = {}) {
  response.writeHead(status, {
    'content-type': contentType,
    'content-length': Buffer.byteLength(body),
    'cache-control': 'no-store',
    ...headers,
  });
  response.end(body);
}

function sendJson(response, status, value) {
  send(response, status, 'application/json; charset=utf-8', JSON.stringify(value));
}

module.exports = { requestParameters, accessToken, send, sendJson };
