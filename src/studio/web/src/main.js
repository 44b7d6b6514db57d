import { startExplorer } from './explorer.js';
import { startEditor } from './editor.js';

// The token has been turned into a cookie; keep it out of the address bar and history.
if (location.search.includes('token=')) history.replaceState(null, '', location.pathname);

const editor = location.pathname.match(/^\/editor\/(e\d+)$/);
if (editor) startEditor(editor[1]);
else startExplorer();
