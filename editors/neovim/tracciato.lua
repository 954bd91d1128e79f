-- tracciato's language server for line and train descriptions in Neovim 0.7 and later.
-- Put this file in ~/.config/nvim/lua/ and add `require("tracciato")` to init.lua, or
-- copy its lines there. `tracciato` must be on PATH, or set vim.g.tracciato_program.
--
-- Descriptions are Windows-1252: they are read and written as such, whatever
-- 'fileencodings' says for other files.
--
-- In a description 'omnifunc' (CTRL-X CTRL-O), 'tagfunc' (CTRL-]) and 'formatexpr' (gq)
-- go to the server, K, gd, [d, ]d and <Leader>ca are mapped, and a row's fields show
-- after each comma typed and on CTRL-S in insert mode. An option or mapping the buffer
-- already has is kept; vim.g.tracciato_mappings = false leaves out the mappings.

local M = {}

local patterns = { "*_linea.txt", "*-.txt" }
local group = vim.api.nvim_create_augroup("tracciato", { clear = true })

-- 'fileencodings' is global: narrowed for the read of a description, then restored.
local saved_encodings
vim.api.nvim_create_autocmd("BufReadPre", {
  group = group,
  pattern = patterns,
  callback = function()
    saved_encodings = vim.o.fileencodings
    vim.o.fileencodings = "cp1252"
  end,
})
-- A description read or new: written back as Windows-1252, and served.
vim.api.nvim_create_autocmd({ "BufReadPost", "BufNewFile" }, {
  group = group,
  pattern = patterns,
  callback = function()
    if saved_encodings then
      vim.o.fileencodings = saved_encodings
      saved_encodings = nil
    end
    vim.bo.fileencoding = "cp1252"
    vim.bo.filetype = "tracciato"
  end,
})

local function buffer_clients(bufnr)
  if vim.lsp.get_clients then
    return vim.lsp.get_clients({ bufnr = bufnr })
  end
  return vim.lsp.buf_get_clients(bufnr)
end

-- gq through the server's range formatting, which proves the laid-out rows compile as
-- before it answers, so it gets longer than the usual half second. Vim's own formatting
-- would wrap a long row into two, so without the server's gq leaves the rows alone.
function M.formatexpr()
  if vim.fn.mode():find("^[iR]") then -- a row typed past 'textwidth' wraps as Vim's
    return 1
  end
  for _, client in pairs(buffer_clients(0)) do
    if (client.server_capabilities or {}).documentRangeFormattingProvider then
      return vim.lsp.formatexpr({ timeout_ms = 5000 })
    end
  end
  vim.notify("tracciato: this server does not lay rows out; gq leaves them as they are",
    vim.log.levels.WARN)
  return 0
end

local function step_diagnostic(count)
  if vim.diagnostic.jump then -- Neovim 0.11 replaces goto_next and goto_prev
    vim.diagnostic.jump({ count = count, float = true })
  elseif count > 0 then
    vim.diagnostic.goto_next()
  else
    vim.diagnostic.goto_prev()
  end
end

local options = {
  omnifunc = "v:lua.vim.lsp.omnifunc",
  tagfunc = "v:lua.vim.lsp.tagfunc",
  formatexpr = "v:lua.require'tracciato'.formatexpr()",
}

-- The functions are looked up when a key is pressed. CTRL-S is Neovim 0.10's own key.
local mappings = {
  { "n", "K", "the row or field under the cursor", function() vim.lsp.buf.hover() end },
  { "n", "gd", "the line rows a train row refers to", function() vim.lsp.buf.definition() end },
  { "n", "[d", "the previous finding", function() step_diagnostic(-1) end },
  { "n", "]d", "the next finding", function() step_diagnostic(1) end },
  { "n", "<Leader>ca", "the quick fixes at the cursor", function() vim.lsp.buf.code_action() end },
  { "i", "<C-s>", "the fields of the row being written",
    function() vim.lsp.buf.signature_help() end },
}

local function has_own_mapping(bufnr, mode, lhs)
  local found = vim.api.nvim_buf_call(bufnr, function()
    return vim.fn.maparg(lhs, mode, false, true)
  end)
  return found.buffer == 1
end

local function signature_client(bufnr)
  for _, client in pairs(buffer_clients(bufnr)) do
    if (client.server_capabilities or {}).signatureHelpProvider then
      return client
    end
  end
end

-- Neovim asks for signature help only when told: after a trigger character (the comma
-- that starts a field) it is asked here, quietly, since a comma may stand outside a row.
local function show_fields_after_comma(bufnr)
  vim.api.nvim_clear_autocmds({ group = group, buffer = bufnr, event = "InsertCharPre" })
  vim.api.nvim_create_autocmd("InsertCharPre", {
    group = group,
    buffer = bufnr,
    callback = function()
      local client = signature_client(bufnr)
      local provider = client and client.server_capabilities.signatureHelpProvider
      local triggers = type(provider) == "table" and provider.triggerCharacters or {}
      if not vim.tbl_contains(triggers, vim.v.char) then
        return
      end
      vim.schedule(function()
        if vim.api.nvim_get_current_buf() ~= bufnr or not vim.fn.mode():find("^i") then
          return
        end
        local at = vim.lsp.util.make_position_params(0, client.offset_encoding)
        vim.lsp.buf_request(bufnr, "textDocument/signatureHelp", at, function(err, result, ctx)
          local quiet = { silent = true, focusable = false }
          vim.lsp.handlers["textDocument/signatureHelp"](err, result, ctx, quiet)
        end)
      end)
    end,
  })
end

-- Runs for each description the server takes; a buffer's own settings win over ours,
-- ours over Neovim's own defaults for a language server (0.10 and later).
function M.attach(bufnr)
  for name, value in pairs(options) do
    local current = vim.bo[bufnr][name]
    if current == "" or current:find("^v:lua%.vim%.lsp%.") then
      vim.bo[bufnr][name] = value
    end
  end
  show_fields_after_comma(bufnr)
  if vim.g.tracciato_mappings == false then
    return
  end
  for _, mapping in ipairs(mappings) do
    local mode, lhs, what, rhs = unpack(mapping)
    if not has_own_mapping(bufnr, mode, lhs) then
      local how = { buffer = bufnr, silent = true, desc = "tracciato: " .. what }
      vim.keymap.set(mode, lhs, rhs, how)
    end
  end
end

-- One server for every description. Neovim 0.8 and later can write the same with
-- vim.lsp.start{ name = "tracciato", cmd = { "tracciato", "lsp" } } in the FileType
-- callback.
local client_id
vim.api.nvim_create_autocmd("FileType", {
  group = group,
  pattern = "tracciato",
  callback = function(args)
    if not client_id or vim.lsp.client_is_stopped(client_id) then
      client_id = vim.lsp.start_client({
        name = "tracciato",
        cmd = { vim.g.tracciato_program or "tracciato", "lsp" },
        root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(args.buf), ":p:h"),
        on_attach = function(_, bufnr)
          M.attach(bufnr)
        end,
      })
    end
    if client_id then
      vim.lsp.buf_attach_client(args.buf, client_id)
    end
  end,
})

-- The formatexpr finds this module however the file was loaded.
package.loaded.tracciato = M
return M
