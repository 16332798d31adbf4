'use strict';
// The classes the game stores, created or brought up to date at every boot. Clients may read
// every record and write only their own (the Cloud Code checks the owner); nobody but the
// server adds fields, so a client cannot grow the schema.

const text = { type: 'String' };
const number = { type: 'Number' };
const owner = { type: 'Pointer', targetClass: '_User' };

const boosterFields = Object.fromEntries(
  Array.from({ length: 8 }, (_, kind) => [`Boost_${kind}`, text]),
);

// Index names live in one namespace per PostgreSQL database, hence the class prefix.
const playerRecordPermissions = {
  find: { '*': true },
  count: { '*': true },
  get: { '*': true },
  create: { requiresAuthentication: true },
  update: { requiresAuthentication: true },
  delete: { requiresAuthentication: true },
  addField: {},
  protectedFields: { '*': [] },
};

const definitions = [
  {
    className: '_User',
    fields: {
      profile: { type: 'Object' },
      displayname: text,
    },
    classLevelPermissions: {
      find: { '*': true },
      count: { '*': true },
      get: { '*': true },
      create: { '*': true },
      update: { requiresAuthentication: true },
      delete: { requiresAuthentication: true },
      addField: {},
      protectedFields: { '*': ['email', 'authData', 'profile'] },
    },
  },
  {
    className: 'playerdata',
    fields: {
      ...boosterFields,
      Gems_: text,
      Lifes_: text,
      UserLevels_: text,
      fbid: text,
      userid: owner,
      AdditionalData: { type: 'Object' },
    },
    indexes: {
      playerdata_userid: { userid: 1 },
      playerdata_fbid: { fbid: 1 },
    },
    classLevelPermissions: playerRecordPermissions,
  },
  {
    className: 'FBUserScore',
    fields: {
      userid: owner,
      score: number,
      level: number,
      stars: number,
      fbID: text,
    },
    indexes: {
      FBUserScore_userid_level: { userid: 1, level: 1 },
      FBUserScore_fbID_level_score: { fbID: 1, level: 1, score: -1 },
    },
    classLevelPermissions: playerRecordPermissions,
  },
];

// The classes whose every record belongs to the user in its "userid".
const ownedClasses = ['playerdata', 'FBUserScore'];

module.exports = { definitions, ownedClasses };
