-- Neovim's own LSP client with tracciato's set-up, headless: a description pair with a
-- mistyped keyword in the line and a train without its cars row opens, its diagnostics
-- arrive at the right place, an edit that fixes the keyword clears it, and hover,
-- document symbols, completion and go to definition answer; the set-up's options and
-- keys work on attach.
--   nvim --headless -u NONE -i NONE -n -c "luafile tracciato_test.lua"
-- with TRACCIATO_EXE (the program) and TRACCIATO_TEST_DIR (an empty folder) set.

local program = assert(os.getenv("TRACCIATO_EXE"), "TRACCIATO_EXE is not set")
local dir = assert(os.getenv("TRACCIATO_TEST_DIR"), "TRACCIATO_TEST_DIR is not set")
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)") or "./"

local failures = 0
local function check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write("FAILED: " .. what .. "\n")
  end
end

local function wait_for(what, condition)
  check(vim.wait(20000, condition, 50), "timed out waiting for " .. what)
end

local function line_of(file, pattern)
  local n = 0
  for line in io.lines(file) do
    if line:find(pattern) then
      return n
    end
    n = n + 1
  end
end

local function rewrite(file, from, to)
  local f = assert(io.open(file, "rb"))
  local text = f:read("a")
  f:close()
  f = assert(io.open(file, "wb"))
  f:write((text:gsub(from, to, 1)))
  f:close()
end

local function lsp_code(d)
  return d.code or (d.user_data and d.user_data.lsp and d.user_data.lsp.code)
end

-- The keys tracciato.lua maps in a description, by mode.
local keys = { n = { "K", "gd", "[d", "]d", "<Leader>ca" }, i = { "<C-s>" } }

local function floating_window()
  for _, win in ipairs(vim.api.nvim_list_wins()) do
    if vim.api.nvim_win_get_config(win).relative ~= "" then
      return win
    end
  end
end

local function text_of(win)
  local lines = win and vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(win), 0, -1, false)
  return lines and table.concat(lines, "\n")
end

-- Keys as typed, mappings included, to the end.
local function type_keys(keys)
  vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes(keys, true, false, true), "x", false)
end

local function close_floating_windows()
  for _, win in ipairs(vim.api.nvim_list_wins()) do
    if vim.api.nvim_win_get_config(win).relative ~= "" then
      vim.api.nvim_win_close(win, true)
    end
  end
end

-- An author's own mapping of gd in the train, made before the set-up attaches to it.
local function map_own_key(train)
  vim.cmd("badd " .. vim.fn.fnameescape(train))
  vim.api.nvim_buf_set_keymap(vim.fn.bufnr(train), "n", "gd", "<Cmd>let g:own_gd = 1<CR>", {})
end

-- On attach the buffer completes, finds tags and formats through the server, and K, gd,
-- [d, ]d, <Leader>ca and CTRL-S are mapped, except a key the author mapped there first.
local function check_attached(buf, own_key)
  local expected = {
    omnifunc = "v:lua.vim.lsp.omnifunc",
    tagfunc = "v:lua.vim.lsp.tagfunc",
    formatexpr = "v:lua.require'tracciato'.formatexpr()",
  }
  for name, value in pairs(expected) do
    local set = vim.bo[buf][name]
    check(set == value, name .. " is the server's in buffer " .. buf .. ": " .. set)
  end
  vim.api.nvim_buf_call(buf, function()
    for mode, lhss in pairs(keys) do
      for _, lhs in ipairs(lhss) do
        local mapped = vim.fn.maparg(lhs, mode, false, true)
        local ours = mapped.buffer == 1 and (mapped.desc or ""):find("^tracciato: ") ~= nil
        if lhs == own_key then
          local own = not ours and mapped.rhs == "<Cmd>let g:own_gd = 1<CR>"
          check(own, lhs .. " stays the author's own")
        else
          check(ours, lhs .. " is mapped in buffer " .. buf .. ": " .. vim.inspect(mapped))
        end
      end
    end
  end)
end

-- ]d and [d land on the line's finding, K on a station row shows its hover, gd stays the
-- author's own, and gq keeps a laid-out row whole.
local function press_keys(line_buf, finding, train_buf, station)
  vim.api.nvim_set_current_buf(line_buf)
  vim.api.nvim_win_set_cursor(0, { 1, 0 })
  vim.cmd("normal ]d")
  local at = vim.api.nvim_win_get_cursor(0)[1]
  check(at == finding + 1, "]d goes to the finding on line " .. finding + 1 .. ", not " .. at)
  vim.cmd("normal [d")
  check(vim.api.nvim_win_get_cursor(0)[1] == finding + 1, "[d wraps round to the only finding")
  close_floating_windows()

  vim.api.nvim_set_current_buf(train_buf)
  vim.api.nvim_win_set_cursor(0, { station + 1, 2 })
  vim.cmd("normal K")
  wait_for("K's hover", floating_window)
  local shown = text_of(floating_window()) or ""
  check(shown:find("station row", 1, true) ~= nil, "K on a station tells its kind: " .. shown)
  close_floating_windows()
  vim.cmd("normal gd")
  check(vim.g.own_gd == 1, "gd runs the author's own mapping")
  local row, rows = vim.api.nvim_get_current_line(), vim.api.nvim_buf_line_count(0)
  local formatted, problem = pcall(vim.cmd, "normal gqq")
  check(formatted, "gq formats a row without an error: " .. tostring(problem))
  check(vim.api.nvim_get_current_line() == row and vim.api.nvim_buf_line_count(0) == rows,
    "gq leaves a laid-out row of " .. #row .. " characters whole")
end

-- CTRL-X CTRL-O in insert mode offers the keyword being written and puts it in whole;
-- the <Cmd> waits, still in insert mode, for the server's answer to fill the menu.
local function complete_with_omnifunc(train_buf)
  vim.api.nvim_set_current_buf(train_buf)
  vim.api.nvim_buf_set_lines(train_buf, 1, 1, true, { "percentuale massa fr" })
  vim.api.nvim_win_set_cursor(0, { 2, 0 })
  type_keys("A<C-x><C-o><Cmd>lua vim.wait(10000, function() return vim.fn.pumvisible() == 1 end)"
    .. " offered_items = vim.fn.complete_info({ 'items' }).items<CR><C-y><Esc>")
  local words = {}
  for _, item in ipairs(_G.offered_items or {}) do
    table.insert(words, item.word)
  end
  check(vim.tbl_contains(words, "percentuale massa frenata"),
    "omnifunc offers the keyword: " .. vim.inspect(words))
  local written = vim.api.nvim_buf_get_lines(train_buf, 1, 2, true)[1]
  check(written == "percentuale massa frenata", "the keyword replaces the row's words: " .. written)
  vim.api.nvim_buf_set_lines(train_buf, 1, 2, true, {})
end

-- <Leader>ca on the mistyped keyword offers the keyword it looks like and writes it; the
-- row is put back as it was for the checks after.
local function take_quick_fix(line_buf, finding)
  vim.api.nvim_set_current_buf(line_buf)
  vim.api.nvim_win_set_cursor(0, { finding + 1, 2 })
  local mistyped = vim.api.nvim_get_current_line()
  local select, titles = vim.ui.select, {}
  vim.ui.select = function(items, _, choose)
    for i, item in ipairs(items) do
      local action = item.action or item[2]
      table.insert(titles, action.title)
      if action.title:find("pendenza", 1, true) then
        choose(item, i)
      end
    end
  end
  vim.cmd("normal \\ca")
  wait_for("the quick fixes", function()
    return #titles > 0
  end)
  vim.ui.select = select
  local fixed = vim.api.nvim_get_current_line()
  check(fixed:find("^pendenza,") ~= nil,
    "the quick fix writes the keyword: " .. fixed .. " of " .. vim.inspect(titles))
  vim.api.nvim_buf_set_lines(line_buf, finding, finding + 1, true, { mistyped })
end

-- A comma typed after a row's keyword shows the row's fields; the <Cmd> waits for them in
-- insert mode, as the float closes when insert mode ends.
local function fields_after_comma(train_buf, station)
  vim.api.nvim_set_current_buf(train_buf)
  vim.api.nvim_buf_set_lines(train_buf, station, station, true, { "stazione" })
  vim.api.nvim_win_set_cursor(0, { station + 1, 0 })
  _G.shown_fields = function()
    vim.wait(10000, floating_window)
    _G.fields_text = text_of(floating_window())
  end
  _G.fields_text = nil
  type_keys("A,<Cmd>lua shown_fields()<CR><Esc>")
  local fields = _G.fields_text or ""
  check(fields:find("^stazione, ") ~= nil and fields:find("station row", 1, true) ~= nil,
    "a comma shows the row's fields: " .. fields)
  close_floating_windows()
  vim.api.nvim_buf_set_lines(train_buf, station, station + 1, true, {})
end

-- A train's speed run leads to the line's board where it starts, through the request; gd
-- on that board in the line goes to the gradient in force there.
local function go_to_definitions(line_buf, train_buf, board, speed_run, gradient)
  local found = vim.lsp.buf_request_sync(train_buf, "textDocument/definition", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
    position = { line = speed_run, character = 2 },
  }, 10000)
  local reached = {}
  for _, answer in pairs(found or {}) do
    for _, location in ipairs(answer.result or {}) do
      table.insert(reached, { uri = location.uri, line = location.range.start.line })
    end
  end
  check(#reached == 1 and reached[1].uri == vim.uri_from_bufnr(line_buf)
    and reached[1].line == board, "the speed run leads to its board: " .. vim.inspect(reached))

  vim.api.nvim_set_current_buf(line_buf)
  vim.api.nvim_win_set_cursor(0, { board + 1, 2 })
  vim.cmd("normal gd")
  wait_for("gd to reach the gradient", function()
    return vim.api.nvim_win_get_cursor(0)[1] == gradient + 1
  end)
end

local function run()
  vim.fn.system({ program, "export", "--out", dir })
  assert(vim.v.shell_error == 0, "export failed")
  local line = vim.fn.glob(dir .. "/*_linea.txt")
  local train = vim.fn.glob(dir .. "/*-.txt")
  rewrite(line, "\npendenza,", "\npendnza,")
  rewrite(train, "\nnumero vetture[^\r\n]*\r?\n", "\n")
  local mistyped = line_of(line, "^pendnza,")

  vim.g.tracciato_program = program
  dofile(here .. "tracciato.lua")

  vim.cmd("edit " .. vim.fn.fnameescape(line))
  local line_buf = vim.api.nvim_get_current_buf()
  check(vim.bo.fileencoding == "cp1252", "the line is read as Windows-1252, not " .. vim.bo.fileencoding)
  wait_for("the line's diagnostics", function()
    return #vim.diagnostic.get(line_buf) > 0
  end)
  local found = vim.diagnostic.get(line_buf)[1] or {}
  check(found.lnum == mistyped, "the mistyped keyword is flagged on line " .. tostring(mistyped) ..
    ", not " .. tostring(found.lnum))
  check(found.col == 0 and found.end_col == 7, "the diagnostic spans the keyword")
  check(found.severity == vim.diagnostic.severity.WARN, "a mistyped keyword is a warning")
  check((found.message or ""):find('did you mean "pendenza"', 1, true) ~= nil, "the hint is shown")

  map_own_key(train)
  vim.cmd("edit " .. vim.fn.fnameescape(train))
  local train_buf = vim.api.nvim_get_current_buf()
  wait_for("the train's diagnostics", function()
    return #vim.diagnostic.get(train_buf) > 0
  end)
  local cars = vim.diagnostic.get(train_buf)[1] or {}
  check((cars.message or ""):find("cars", 1, true) ~= nil, "the missing cars row is told")
  check_attached(line_buf)
  check_attached(train_buf, "gd")
  press_keys(line_buf, mistyped, train_buf, line_of(train, "^stazione"))
  take_quick_fix(line_buf, mistyped)
  complete_with_omnifunc(train_buf)
  fields_after_comma(train_buf, line_of(train, "^stazione"))
  go_to_definitions(line_buf, train_buf, line_of(line, "^indicatori_vmax,  900,"),
    line_of(train, "^velocita,     900,"), line_of(line, "^pendenza,  550,"))

  vim.api.nvim_buf_set_text(line_buf, mistyped, 4, mistyped, 4, { "e" })
  wait_for("the fixed keyword's diagnostic to go", function()
    return #vim.diagnostic.get(line_buf) == 0
  end)

  local station = line_of(train, "^stazione")
  local hover = vim.lsp.buf_request_sync(train_buf, "textDocument/hover", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
    position = { line = station, character = 2 },
  }, 10000)
  local shown = ""
  for _, answer in pairs(hover or {}) do
    shown = shown .. vim.inspect(answer.result)
  end
  check(shown:find("station row", 1, true) ~= nil, "hover on a station tells its kind: " .. shown)

  local symbols = vim.lsp.buf_request_sync(train_buf, "textDocument/documentSymbol", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
  }, 10000)
  local listed = 0
  for _, answer in pairs(symbols or {}) do
    for _, section in ipairs(answer.result or {}) do
      listed = listed + #(section.children or {})
    end
  end
  check(listed >= 25,
    "the outline lists the stations, signals and slowdowns under their sections: " .. listed)

  local folds = vim.lsp.buf_request_sync(train_buf, "textDocument/foldingRange", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
  }, 10000)
  local headed = 0
  for _, answer in pairs(folds or {}) do
    for _, fold in ipairs(answer.result or {}) do
      local first = vim.api.nvim_buf_get_lines(train_buf, fold.startLine, fold.startLine + 1, true)
      if first[1]:find("^%[") then headed = headed + 1 end
    end
  end
  check(headed >= 3, "each section folds from its header: " .. headed)

  -- Neovim 0.7 shows no inlay hints: the request answers all the same.
  local hints = vim.lsp.buf_request_sync(train_buf, "textDocument/inlayHint", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
    range = {
      start = { line = 0, character = 0 },
      ["end"] = { line = station + 1, character = 0 },
    },
  }, 10000)
  local placed = ""
  for _, answer in pairs(hints or {}) do
    for _, hint in ipairs(answer.result or {}) do
      if hint.position.line == station then placed = hint.label end
    end
  end
  check(placed:find("km ", 1, true) ~= nil, "the station's row ends with its kilometre: " .. placed)

  -- Neovim 0.7 takes no snippets: a keyword comes as plain text, replacing all its words
  -- typed so far.
  vim.api.nvim_buf_set_lines(train_buf, 1, 1, true, { "percentuale massa fr" })
  local items = vim.lsp.buf_request_sync(train_buf, "textDocument/completion", {
    textDocument = { uri = vim.uri_from_bufnr(train_buf) },
    position = { line = 1, character = 20 },
  }, 10000)
  local offered
  for _, answer in pairs(items or {}) do
    for _, item in ipairs(answer.result or {}) do
      if item.label == "percentuale massa frenata" then
        offered = item
      end
    end
  end
  check(offered ~= nil, "completion offers the keyword being written")
  offered = offered or { textEdit = { range = { start = {} } } }
  check(offered.insertTextFormat == 1 and offered.textEdit.newText == "percentuale massa frenata",
    "the keyword comes as plain text: " .. vim.inspect(offered.textEdit))
  check(offered.textEdit.range.start.character == 0, "the keyword replaces the row from its start")
  vim.api.nvim_buf_set_lines(train_buf, 1, 2, true, {})

  local diagnostic_with_code = false
  local error_line = line_of(line, "^lunghezza")
  vim.api.nvim_buf_set_lines(line_buf, error_line, error_line + 1, true,
    { "lunghezza percorso, 2000000" })
  wait_for("an error with its code", function()
    for _, d in ipairs(vim.diagnostic.get(line_buf)) do
      if d.severity == vim.diagnostic.severity.ERROR and lsp_code(d) then
        diagnostic_with_code = true
      end
    end
    return diagnostic_with_code
  end)
end

local ok, problem = pcall(run)
check(ok, tostring(problem))
for _, client in pairs(vim.lsp.get_active_clients()) do
  client.stop()
end
vim.cmd(failures == 0 and "qall!" or "cquit 1")
