#!/usr/bin/env python3
"""pelu-lsp driven over its pipes as an editor drives it: the life cycle,
diagnostics, incremental edits, quick fixes, the word list, hover, and bad
input that must get an error or be skipped, never stop the server.

    usage: protocol_test.py BUILD_DIR
"""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client  # noqa: E402

BUILD = None
URI = "file:///tmp/notes.txt"


def words_at(text, diagnostics):
    lines = text.split("\n")
    out = []
    for d in diagnostics:
        start, end = d["range"]["start"], d["range"]["end"]
        assert start["line"] == end["line"]
        out.append(lines[start["line"]][start["character"]:end["character"]])
    return out


class ProtocolTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        env = dict(os.environ, HOME=self.home.name,
                   XDG_CONFIG_HOME=os.path.join(self.home.name, "config"))
        self.client = Client([os.path.join(BUILD, "tools", "pelu-lsp")], env=env)
        reply = self.client.request("initialize", {"processId": None, "rootUri": None,
                                                   "capabilities": {}})
        self.capabilities = reply["result"]["capabilities"]
        self.client.notify("initialized", {})

    def tearDown(self):
        if self.client.proc.poll() is None:
            self.client.proc.kill()
        self.client.close()
        self.home.cleanup()

    def open(self, text, language="plaintext", uri=URI):
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": language, "version": 1, "text": text}})
        return self.client.diagnostics(uri)

    def test_session_from_start_to_exit(self):
        self.assertEqual(self.capabilities["positionEncoding"], "utf-16")
        self.assertTrue(self.capabilities["hoverProvider"])
        text = "The cat sat on teh mat.\nIt was a recieve of ancient times.\n"
        diagnostics = self.open(text)
        self.assertEqual(words_at(text, diagnostics), ["teh", "recieve"])
        self.assertEqual(diagnostics[0]["range"]["start"], {"line": 0, "character": 15})

        # An incremental edit: "teh" becomes "the".
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": URI, "version": 2},
            "contentChanges": [{"range": {"start": {"line": 0, "character": 15},
                                          "end": {"line": 0, "character": 18}},
                                "text": "the"}]})
        text = text.replace("teh", "the")
        self.assertEqual(words_at(text, self.client.diagnostics(URI)), ["recieve"])

        actions = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": URI},
            "range": {"start": {"line": 1, "character": 10}, "end": {"line": 1, "character": 10}},
            "context": {"diagnostics": []}})["result"]
        titles = [a["title"] for a in actions]
        self.assertEqual(titles[0], 'Change to "receive"')
        self.assertIn('Add "recieve" to the word list', titles)
        edit = actions[0]["edit"]["changes"][URI][0]
        self.assertEqual(edit["range"]["start"], {"line": 1, "character": 9})

        # Hover over a misspelt word shows its suggestions.
        hover = self.client.request("textDocument/hover", {
            "textDocument": {"uri": URI}, "position": {"line": 1, "character": 10}})["result"]
        self.assertTrue(hover["contents"]["value"].startswith(
            "*recieve*: not in the dictionary; perhaps **receive**"), hover)

        add = next(a for a in actions if a["title"].startswith("Add"))
        reply = self.client.request("workspace/executeCommand", {
            "command": add["command"]["command"], "arguments": add["command"]["arguments"]})
        self.assertIsNone(reply["result"])
        self.assertEqual(self.client.diagnostics(URI), [])
        with open(os.path.join(self.home.name, "config", "pelu", "words")) as f:
            self.assertIn("recieve", f.read().split())

        hover = self.client.request("textDocument/hover", {
            "textDocument": {"uri": URI}, "position": {"line": 0, "character": 5}})["result"]
        self.assertEqual(hover["contents"]["kind"], "markdown")
        self.assertTrue(hover["contents"]["value"].startswith("**cat**"), hover)
        self.assertIn("1. ", hover["contents"]["value"])
        self.assertEqual(hover["range"]["start"], {"line": 0, "character": 4})

        self.client.notify("textDocument/didClose", {"textDocument": {"uri": URI}})
        self.assertEqual(self.client.diagnostics(URI), [])
        self.assertIsNone(self.client.request("shutdown")["result"])
        self.client.notify("exit")
        self.assertEqual(self.client.close(), 0)

    def test_source_code_and_markdown(self):
        source = ('// Returns the numbr of wrods.\n'
                  'int countWords(const char* text) { return strlen("helo"); }\n')
        self.assertEqual(words_at(source, self.open(source, "cpp", "file:///a.cc")),
                         ["numbr", "wrods", "helo"])
        python = 'def parse_input(x):\n    """Readd the input."""  # a commment\n'
        self.assertEqual(words_at(python, self.open(python, "python", "file:///a.py")),
                         ["Readd", "commment"])
        markdown = "A sentense here.\n\n```\nxyzzyq code\n```\nAnd `qqqword` too.\n"
        self.assertEqual(words_at(markdown, self.open(markdown, "markdown", "file:///a.md")),
                         ["sentense"])

    def test_utf16_columns_after_wide_characters(self):
        # "𝄞" is two UTF-16 code units, "é" one.
        [diagnostic] = self.open("𝄞 café teh")
        self.assertEqual(diagnostic["range"]["start"], {"line": 0, "character": 8})
        self.assertEqual(diagnostic["range"]["end"], {"line": 0, "character": 11})

    def test_input_ending_without_exit_fails(self):
        self.assertEqual(self.client.close(), 1)

    def test_bad_input_gets_errors_and_the_server_goes_on(self):
        bad = [
            b"Content-Length: nine\r\n\r\n{}",
            b"Content-Length: 5\r\n\r\n{oops",
            b"Content-Length: 24\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":\xff}",
            b"\x00\x01\x02binary junk\r\n\r\n",
        ]
        for data in bad:
            self.client.send_raw(data)
            reply = self.client.wait(lambda m: "error" in m)
            self.assertIsNone(reply["id"])
            self.assertIn(reply["error"]["code"], (-32700, -32600))
        unknown = self.client.request("no/such/method", {})
        self.assertEqual(unknown["error"]["code"], -32601)
        wrong = self.client.request("textDocument/hover", {"textDocument": 7, "position": "x"})
        self.assertEqual(wrong["error"]["code"], -32602)

        # A binary file is skipped; a huge line is checked whole.
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": "file:///bin", "languageId": "plaintext", "version": 1,
            "text": "teh\u0000\u0001\u00ff" * 1000}})
        self.assertEqual(self.client.diagnostics("file:///bin"), [])
        started = time.monotonic()
        huge = "the cat sat " * 200000 + "teh"
        [diagnostic] = self.open(huge, uri="file:///huge")
        self.assertEqual(diagnostic["range"]["start"], {"line": 0, "character": len(huge) - 3})
        self.assertLess(time.monotonic() - started, 15)
        self.assertIsNone(self.client.request("shutdown")["result"])


if __name__ == "__main__":
    BUILD = sys.argv.pop(1)
    unittest.main()
