// Raw HTTP for the server tests: the path goes out exactly as written (fetch and URL would resolve `..` and
// decode nothing, hiding what a hostile client can send), and bodies come back as sent, gzip not undone.
'use strict';

const http = require('node:http');
const { spawn } = require('node:child_process');
const readline = require('node:readline');

function get(base, rawPath, headers = {}) {
  const { hostname, port } = new URL(base);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, path: rawPath, method: 'GET', headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on('error', reject);
    });
    request.setTimeout(10000, () => request.destroy(new Error(`GET ${rawPath}: no answer within 10 s`)));
    request.on('error', reject);
    request.end();
  });
}

// The date service (SEAGULL_DATE_SERVICE) on a free loopback port serving `root`; resolves with its base
// URL and a stop function once it says where it listens.
function startDateService(root) {
  const binary = process.env.SEAGULL_DATE_SERVICE;
  if (!binary) throw new Error('SEAGULL_DATE_SERVICE is not set: run the tests through tests/web/run.sh');
  const child = spawn(binary, ['--port', '0', '--web-root', root], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      const m = /^date_service: serving http:\/\/127\.0\.0\.1:(\d+)\/date/.exec(line);
      if (m) resolve({ base: `http://127.0.0.1:${m[1]}/`, stop: () => child.kill('SIGTERM') });
    });
    child.on('exit', (code) => reject(new Error(`the date service ended (exit ${code}) before it listened`)));
  });
}

module.exports = { get, startDateService };
