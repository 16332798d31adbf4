'use strict';
// Profile pictures: the player's SVG from the graph file, or a plain initial on a colour for
// a player without one, turned into PNG of the size asked (rsvg-convert) and kept.
const { execFile } = require('node:child_process');
const crypto = require('node:crypto');
const { GraphError } = require('./GraphError');

const NAMED_SIZES = { small: 50, square: 50, album: 50, normal: 100, large: 200 };
const MIN_SIZE = 16;
const MAX_SIZE = 1024;
const MAX_CACHED = 256;
const COLOURS = ['#e85d75', '#4d96ff', '#6bcb77', '#ffb703', '#9b5de5', '#f15bb5', '#00bbf9', '#fb8500'];

function escapeXml(text) {
  return text.replace(/[<>&"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

function silhouetteSvg(player) {
  const digest = crypto.createHash('sha256').update(player.id).digest();
  const colour = COLOURS[digest[0] % COLOURS.length];
  const initial = escapeXml([...player.first_name][0].toUpperCase());
  return `<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect width="256" height="256" rx="40" fill="${colour}"/>
  <text x="128" y="168" font-family="DejaVu Sans" font-size="128" font-weight="bold"
    text-anchor="middle" fill="#ffffff">${initial}</text>
</svg>
`;
}

// The edge length a request asks for: type=…, or width/height (the larger), as the API does.
function requestedSize(parameters) {
  const dimension = (key) => {
    if (parameters[key] === undefined) return undefined;
    const value = Number(parameters[key]);
    if (!Number.isInteger(value) || value < 1) throw GraphError.invalidParameter(`${key} must be a positive integer`);
    return Math.min(Math.max(value, MIN_SIZE), MAX_SIZE);
  };
  const width = dimension('width');
  const height = dimension('height');
  if (width !== undefined || height !== undefined) return Math.max(width || 0, height || 0);
  const type = parameters.type === undefined ? 'small' : parameters.type;
  if (!Object.hasOwn(NAMED_SIZES, type)) {
    throw GraphError.invalidParameter('type must be one of small, normal, album, large, square');
  }
  return NAMED_SIZES[type];
}

class PictureStore {
  constructor() {
    this.cache = new Map();
  }

  svg(player) {
    return player.pictureSvg || silhouetteSvg(player);
  }

  isSilhouette(player) {
    return !player.pictureSvg;
  }

  async png(player, size) {
    const key = `${player.id}/${size}`;
    if (!this.cache.has(key)) {
      if (this.cache.size >= MAX_CACHED) this.cache.delete(this.cache.keys().next().value);
      const rendering = render(this.svg(player), size);
      this.cache.set(key, rendering);
      rendering.catch(() => this.cache.delete(key));
    }
    return this.cache.get(key);
  }
}

function render(svg, size) {
  return new Promise((resolve, reject) => {
    const child = execFile(
      'rsvg-convert',
      ['--width', String(size), '--height', String(size), '--format', 'png'],
      { encoding: 'buffer', maxBuffer: 16 * 1024 * 1024, timeout: 10000 },
      (error, stdout, stderr) => {
        if (error) {
          const reason = error.code === 'ENOENT' ? 'rsvg-convert is not installed (librsvg2-bin)' : String(stderr).trim();
          reject(new Error(`picture rendering failed: ${reason}`));
        } else {
          resolve(stdout);
        }
      },
    );
    child.stdin.on('error', () => {});
    child.stdin.end(svg);
  });
}

module.exports = { PictureStore, requestedSize };
