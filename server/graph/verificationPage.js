'use strict';
// The verification page a person opens on another device: enter the code the game shows,
// choose an account, approve or deny. A stand-in for development: accounts have no passwords.

function escapeHtml(text) {
  return String(text).replace(/[<>&"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

const STYLE = `
  body { font-family: "DejaVu Sans", sans-serif; background: #fdf3e7; color: #3b2a20; margin: 0; }
  main { max-width: 28rem; margin: 3rem auto; background: #fff; border-radius: 1rem; padding: 2rem;
         box-shadow: 0 0.5rem 2rem rgba(80, 40, 10, 0.15); }
  h1 { font-size: 1.4rem; margin-top: 0; color: #c2185b; }
  input[type=text] { font-size: 1.6rem; letter-spacing: 0.2rem; width: 100%; box-sizing: border-box;
         padding: 0.5rem; text-transform: uppercase; border: 2px solid #e0c3a8; border-radius: 0.5rem; }
  button { font-size: 1rem; padding: 0.6rem 1.4rem; border: 0; border-radius: 0.5rem; margin-top: 1rem;
         cursor: pointer; background: #c2185b; color: #fff; }
  button.secondary { background: #e0c3a8; color: #3b2a20; }
  .accounts { list-style: none; padding: 0; }
  .accounts label { display: flex; align-items: center; gap: 0.8rem; padding: 0.4rem; border-radius: 0.5rem; }
  .accounts label:hover { background: #fdf3e7; }
  .accounts img { width: 48px; height: 48px; border-radius: 0.6rem; }
  .note { color: #8a6d5a; font-size: 0.9rem; }
  .problem { color: #b00020; }
`;

function page(title, content) {
  return `<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title><style>${STYLE}</style></head>
<body><main>
<h1>${escapeHtml(title)}</h1>
${content}
</main></body>
</html>
`;
}

function enterCodePage(problem) {
  const warning = problem ? `<p id="problem" class="problem">${escapeHtml(problem)}</p>` : '';
  return page('Log in to Sugarloop', `${warning}
<form method="get" action="/device">
  <p><label for="user_code">Enter the code shown in the game</label></p>
  <input type="text" id="user_code" name="user_code" autocomplete="off" autofocus maxlength="16">
  <button type="submit" id="continue">Continue</button>
</form>`);
}

function chooseAccountPage(userCode, players, scopes) {
  const accounts = players
    .map((player, index) => {
      const id = escapeHtml(player.id);
      return `<li><label><input type="radio" name="player" value="${id}"${index === 0 ? ' checked' : ''}>
  <img src="/_pictures/${encodeURIComponent(player.id)}/100.png" alt="">
  <span>${escapeHtml(player.name)}</span></label></li>`;
    })
    .join('\n');
  const asked = scopes.length > 0 ? scopes.map(escapeHtml).join(', ') : 'public_profile';
  return page('Choose your account', `<form method="post" action="/device">
  <input type="hidden" name="user_code" value="${escapeHtml(userCode)}">
  <ul class="accounts">
${accounts}
  </ul>
  <p class="note">Sugarloop asks for: ${asked}</p>
  <button type="submit" id="approve" name="decision" value="approve">Continue as selected</button>
  <button type="submit" id="deny" name="decision" value="deny" class="secondary">Cancel</button>
</form>`);
}

function resultPage(title, text) {
  return page(title, `<p id="result">${escapeHtml(text)}</p>`);
}

module.exports = { enterCodePage, chooseAccountPage, resultPage };
