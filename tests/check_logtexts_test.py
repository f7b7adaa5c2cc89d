#!/usr/bin/env python3
"""Cases of scripts/check-logtexts.py: which log lines it refuses, and which texts it leaves alone."""

import importlib.machinery
import os
import subprocess
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The checker is a script with a dash in its name: load it as a module by its path.
_loader = importlib.machinery.SourceFileLoader("check", os.path.join(HERE, "..", "scripts", "check-logtexts.py"))
check = types.ModuleType(_loader.name)
_loader.exec_module(check)


def kinds(source):
    """The kind of each offence found in a source text, in order."""
    return [problem.split(":")[0] for _, problem in check.file_problems(source)]


class Lines(unittest.TestCase):
    def test_refused(self):
        cases = [
            # source, kinds of offence
            ("void PAL::Init() {\n    QLOG_INFO();\n    Start();\n}", ["no text of its own"]),
            ('QWsSocket::~QWsSocket() { QLOG_OUTSIDER(QsLogging::DebugLevel, m_peer); }', ["no text of its own"]),
            ('void Reader::Watch() {\n    connect(t, &QTimer::timeout, this, [this] {\n'
             '        QLOG_DEBUG() << "NetServer::OnSockReadyRead: no request within" << ms << "ms";\n    });\n}',
             ["begins with a function's name"]),
            ('void A::F() { QLOG_ERROR().noquote() << QStringLiteral("cannot save, DataCfg::Save said %1").arg(e); }',
             ["names a function or class"]),
            ('namespace {\nQImage ReadImage(const QString& p) {\n'
             '    QLOG_WARN() << "LoadImageCached: image too large:" << p;\n    return {};\n}\n}',
             ["begins with a function's name"]),
            ('void PAL::Exit() { QLOG_INFO() << "Exit: stopping"; }', ["begins with its own function's or class's name"]),
            ("namespace PAL {\nvoid Init() {\n    QLOG_INFO() << \"PAL: starting\";\n}\n}",
             ["begins with its own function's or class's name"]),
            # A lambda's line is its enclosing function's.
            ('void Reader::Watch() { run([this] { QLOG_DEBUG() << "Watch: idle"; }); }',
             ["begins with its own function's or class's name"]),
            ('void StopPlatform() { QLOG_INFO() << "main: platform layer stopped"; }\nint main() { return 0; }',
             ["begins with a function's name"]),
            ('void MervexWnd::OnBar() { QLOG_DEBUG() << "OnBar"; }', ["is its own function's or class's name"]),
            ('CtrlView* Views() { QLOG_WARN_ONCE("CtrlView: no registry; nothing shown"); return nullptr; }',
             ["begins with a function's name"]),
            # A kept label still may not repeat the function the logger writes before it.
            ('void NetServer::OnNewConnection() { QLOG_DEBUG() << "NetServer::OnNewConnection:" << name; }',
             ["repeats the function it is written in"]),
            # Labels handed to a helper that writes them into a line of its own.
            ('QByteArray ImgDataMgr::Get() { return ReadBoundedFile(path, "ImgDataMgr::AddFile:"); }',
             ["a label naming a function, handed on to be written"]),
            ('QByteArray Gzip(const QByteArray& d) {\n    DeflateInto(\n        "GzipCompress:", d, 9);\n}',
             ["a label naming a function, handed on to be written"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(kinds(source), expected)

    def test_left_alone(self):
        cases = [
            'void Reader::Serve() { QLOG_OUTSIDER(QsLogging::DebugLevel, p) << "ClientLog:"'
            " << name; }",
            'bool ExtractEntry() { QLOG_ERROR() << "UnzipDir(): file.open():" << code; }',
            'void S::Tick() { QLOG_DEBUG() << "UDP:" << host << port; QLOG_DEBUG() << "close" << code; }',
            'void S::Read() { QLOG_WARN() << "cannot read:" << path << "- closing"; QLOG_DEBUG() << value; }',
            'void Tabs::Find() { IndexOf(QStringLiteral("CustomGrid:") + name); PROFILE_SCOPE("Tabs::Find: list"); }',
            '// QLOG_INFO();\nvoid F() { const char* s = "QLOG_INFO();"; QLOG_DEBUG() << "ID::" << id << "set"; }',
            '#define QLOG_WARN_ONCE(what) WarnOnce(__PRETTY_FUNCTION__, what)\n'
            'void WarnOnce(const char* origin, const char* what) {\n'
            "    QsLogging::Logger::Helper(QsLogging::WarnLevel, origin).stream().noquote() << what;\n}",
            'void MervexWnd::OnClickOk() { QLOG_DEBUG() << "OnClickOk"; }',
            'void Fetch() { QLOG_DEBUG() << "a ratio of 1\'000 to" << n << "at 12:30"; }',
        ]
        for source in cases:
            with self.subTest(source=source):
                self.assertEqual(check.file_problems(source), [])


class Tree(unittest.TestCase):
    def test_pending_lines_wait_and_mended_ones_are_named(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "server"))
            with open(os.path.join(root, "server", "a.cpp"), "w") as f:
                f.write('void A::B() {\n    QLOG_INFO() << "A::Open: waiting";\n    QLOG_INFO() << "A::Close: x";\n}\n')
            os.makedirs(os.path.join(root, "tests"))
            with open(os.path.join(root, "tests", "t.cpp"), "w") as f:
                f.write("void T::F() { QLOG_INFO(); }\n")
            pending = [("server/a.cpp", "A::Open: waiting"), ("server/b.cpp", "B::Gone:")]
            offences, stale = check.tree_problems(root, pending)
            self.assertEqual(len(offences), 1)
            self.assertTrue(offences[0].startswith("server/a.cpp:3: "), offences)
            self.assertEqual(stale, [("server/b.cpp", "B::Gone:")])

    def test_exit_code(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "a.cpp"), "w") as f:
                f.write('void A::B() { QLOG_INFO() << "fine"; }\n')
            script = os.path.join(HERE, "..", "scripts", "check-logtexts.py")
            self.assertEqual(subprocess.run([sys.executable, script, root], capture_output=True).returncode, 0)
            with open(os.path.join(root, "a.cpp"), "a") as f:
                f.write("void A::C() { QLOG_INFO(); }\n")
            run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("a.cpp:2: no text of its own", run.stdout)


if __name__ == "__main__":
    unittest.main()
