-- Neovim as the language server's client: opens a file with misspellings,
-- waits for the diagnostics, applies the first quick fix and asks for a
-- hover.  Run headless: nvim --headless --clean -u nvim_test.lua, with
-- PELU_LSP naming the server and TEST_FILE the file (opened here: the files
-- of the command line are read only after this script).  Prints "ok" lines; exits 1 at the first
-- failure.
local function fail(message)
  io.stderr:write('FAIL: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local function check(condition, message)
  if not condition then fail(message) end
end

vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('TEST_FILE')))
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = 'pelu',
  cmd = { os.getenv('PELU_LSP') },
  root_dir = vim.fn.getcwd(),
})
check(client_id ~= nil, 'the server did not start')
vim.lsp.buf_attach_client(buf, client_id)

check(vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 50),
      'no diagnostics arrived')
local diagnostics = vim.diagnostic.get(buf)
table.sort(diagnostics, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
local words = {}
for _, d in ipairs(diagnostics) do
  local line = vim.api.nvim_buf_get_lines(buf, d.lnum, d.lnum + 1, true)[1]
  table.insert(words, line:sub(d.col + 1, d.end_col))
end
check(table.concat(words, ',') == 'teh,recieve', 'diagnostics for ' .. table.concat(words, ','))
io.stdout:write('ok diagnostics: ' .. table.concat(words, ',') .. '\n')

-- The first quick fix for the word under the cursor, chosen as a user
-- picks it from the menu.
vim.api.nvim_win_set_cursor(0, { diagnostics[1].lnum + 1, diagnostics[1].col + 1 })
local offered = nil
vim.ui.select = function(items, _, on_choice)
  offered = #items
  on_choice(items[1], 1)
end
vim.lsp.buf.code_action()
check(vim.wait(10000, function()
  return vim.api.nvim_buf_get_lines(buf, 0, 1, true)[1]:find('on the mat', 1, true) ~= nil
end, 50), 'the quick fix did not change the buffer: ' .. vim.api.nvim_buf_get_lines(buf, 0, 1, true)[1])
io.stdout:write('ok code action (' .. tostring(offered) .. ' offered): ' .. vim.api.nvim_buf_get_lines(buf, 0, 1, true)[1] .. '\n')

-- The diagnostics follow the edit.
check(vim.wait(10000, function() return #vim.diagnostic.get(buf) == 1 end, 50),
      'the fixed word is still flagged')
io.stdout:write('ok diagnostics after the edit: ' .. #vim.diagnostic.get(buf) .. '\n')

-- "Add to the word list" on the word left: the server writes the list and
-- takes the diagnostic back.
local left = vim.diagnostic.get(buf)[1]
vim.api.nvim_win_set_cursor(0, { left.lnum + 1, left.col + 1 })
vim.ui.select = function(items, _, on_choice)
  for i, item in ipairs(items) do
    local action = item[2] or item.action
    if action.title:find('^Add') then return on_choice(item, i) end
  end
  on_choice(nil, nil)
end
vim.lsp.buf.code_action()
check(vim.wait(10000, function() return #vim.diagnostic.get(buf) == 0 end, 50),
      'the added word is still flagged')
local list = io.open(os.getenv('XDG_CONFIG_HOME') .. '/pelu/words')
check(list ~= nil and list:read('*a'):find('recieve', 1, true) ~= nil, 'the word list lacks recieve')
io.stdout:write('ok added to the word list: recieve\n')

-- Hover over "cat".
local line = vim.api.nvim_buf_get_lines(buf, 0, 1, true)[1]
local col = line:find('cat', 1, true) - 1
local params = { textDocument = vim.lsp.util.make_text_document_params(), position = { line = 0, character = col } }
local responses = vim.lsp.buf_request_sync(buf, 'textDocument/hover', params, 10000)
check(responses ~= nil and responses[client_id] ~= nil and responses[client_id].result ~= nil, 'no hover')
local value = responses[client_id].result.contents.value
check(value:find('**cat**', 1, true) == 1, 'hover: ' .. value)
io.stdout:write('ok hover: ' .. value:gsub('\n.*', '') .. '\n')

vim.lsp.stop_client(client_id)
vim.wait(5000, function() return vim.lsp.get_client_by_id(client_id) == nil end, 50)
vim.cmd('qall!')
