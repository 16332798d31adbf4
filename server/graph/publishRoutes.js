'use strict';
// App requests (invitations) and link shares. Nothing is delivered anywhere: both are
// recorded, and tests read them back from /_test/apprequests and /_test/feed.
const crypto = require('node:crypto');
const { GraphError } = require('./GraphError');
const { sendJson } = require('./httpIo');

const MAX_RECIPIENTS = 50;
const MAX_RECORDS = 10000;
const MAX_TEXT = 2000;

function newId() {
  return String(crypto.randomInt(1e13, 1e14));
}

function optionalText(parameters, key) {
  const value = parameters[key];
  if (value === undefined) return undefined;
  if (value.length > MAX_TEXT) throw GraphError.invalidParameter(`${key} is longer than ${MAX_TEXT} characters`);
  return value;
}

// "to" as the dialogs send it: "id1,id2" or a JSON list of ids.
function recipients(parameters) {
  const text = String(parameters.to || '').trim();
  let ids;
  if (text.startsWith('[')) {
    try {
      ids = JSON.parse(text);
    } catch {
      throw GraphError.invalidParameter('to is not a list of ids');
    }
  } else {
    ids = text.split(',');
  }
  if (!Array.isArray(ids)) throw GraphError.invalidParameter('to is not a list of ids');
  ids = ids.map((id) => String(id).trim()).filter((id) => id !== '');
  if (ids.length === 0) throw GraphError.invalidParameter('to needs at least one recipient');
  if (ids.length > MAX_RECIPIENTS) throw GraphError.invalidParameter(`to takes at most ${MAX_RECIPIENTS} recipients`);
  return [...new Set(ids)];
}

class Records {
  constructor() {
    this.appRequests = [];
    this.feed = [];
  }

  add(list, record) {
    if (list.length >= MAX_RECORDS) list.shift();
    list.push(record);
  }

  reset() {
    this.appRequests.length = 0;
    this.feed.length = 0;
  }
}

function publishRoutes(context) {
  const records = new Records();
  return {
    records,

    sendAppRequest(request, response, parameters, sender) {
      const message = optionalText(parameters, 'message');
      if (!message) throw GraphError.invalidParameter('message is required');
      const to = recipients(parameters);
      const strangers = to.filter((id) => !context.graph.areFriends(sender.id, id));
      if (strangers.length > 0) {
        throw GraphError.invalidParameter(`Recipients must be friends of the sender: ${strangers.join(',')}`);
      }
      const record = {
        request: newId(),
        from: sender.id,
        to,
        message,
        title: optionalText(parameters, 'title'),
        data: optionalText(parameters, 'data'),
        created_time: new Date().toISOString(),
      };
      records.add(records.appRequests, record);
      sendJson(response, 200, { request: record.request, to });
    },

    shareLink(request, response, parameters, sender) {
      const link = optionalText(parameters, 'link');
      const message = optionalText(parameters, 'message');
      if (!link && !message) throw GraphError.invalidParameter('link or message is required');
      if (link && !/^https?:\/\/\S+$/.test(link)) throw GraphError.invalidParameter('link must be an http(s) address');
      const record = {
        id: `${sender.id}_${newId()}`,
        from: sender.id,
        link,
        message,
        name: optionalText(parameters, 'name'),
        caption: optionalText(parameters, 'caption'),
        description: optionalText(parameters, 'description'),
        picture: optionalText(parameters, 'picture'),
        created_time: new Date().toISOString(),
      };
      records.add(records.feed, record);
      sendJson(response, 200, { id: record.id });
    },
  };
}

module.exports = { publishRoutes };
