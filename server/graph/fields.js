'use strict';
// The "fields" parameter: "id,first_name,picture.type(large){url}" → [{name, modifiers}].
const { GraphError } = require('./GraphError');

function splitTopLevel(text) {
  const parts = [];
  let depth = 0;
  let current = '';
  for (const char of text) {
    if (char === '(' || char === '{') depth += 1;
    if (char === ')' || char === '}') depth -= 1;
    if (depth < 0) throw GraphError.invalidParameter(`Syntax error in fields "${text}"`);
    if (char === ',' && depth === 0) {
      parts.push(current);
      current = '';
    } else {
      current += char;
    }
  }
  if (depth !== 0) throw GraphError.invalidParameter(`Syntax error in fields "${text}"`);
  parts.push(current);
  return parts.map((part) => part.trim()).filter((part) => part !== '');
}

function parseField(text) {
  const withoutSubfields = text.replace(/\{.*\}$/s, '');
  const [name, ...rest] = withoutSubfields.split('.');
  const modifiers = {};
  for (const modifier of rest) {
    const match = /^([a-z_]+)\(([^()]*)\)$/.exec(modifier);
    if (!match) throw GraphError.invalidParameter(`Syntax error in field "${text}"`);
    modifiers[match[1]] = match[2];
  }
  if (!/^[a-z_]+$/.test(name)) throw GraphError.invalidParameter(`Syntax error in field "${text}"`);
  return { name, modifiers };
}

function parseFields(text, defaults) {
  if (text === undefined || text.trim() === '') return defaults.map((name) => ({ name, modifiers: {} }));
  if (text.length > 1000) throw GraphError.invalidParameter('The fields parameter is too long');
  return splitTopLevel(text).map(parseField);
}

module.exports = { parseFields };
