#!/usr/bin/env python3
"""Checks the texts of the program's log lines.

Usage: check-logtexts.py <source root>

The logger writes the function a line is written in before its text ("Class::Function: "), so a text names no
function again. Over the program's sources (not tests/, bench/ or fuzz/) it reads every QLOG_* line, every
QLOG_OUTSIDER, QLOG_AT and QLOG_WARN_ONCE line and every line built on QsLogging::Logger::Helper, and finds:

- a line with no text of its own (QLOG_INFO(); writes the function's name and nothing else);
- a text that names a function or class with "::" ("DataCfg::LoadGrids: ...");
- a text that begins with a name and a colon, the name being the function the line is written in, its class or
  namespace, another function or class of the same file, or any name in camel case ("LoadImageCached: ...",
  "Init: ...", "main: ...", "UnzipDir(): ..."); or a text that is such a name alone ("OnClickOk");
- a label of one of the forms above handed to a function that writes it into its own line
  (ReadBoundedFile(path, "ImgDataMgr::AddFile:")), which then names two functions.

KEPT holds the texts that keep such a name as their own words, and KEPT_FAMILIES the labels that begin a family
of them: readers of the log look for them. Even these are refused where they repeat the very function the logger
writes before them. PENDING holds lines being mended in another change; one no longer found is named, so that
it can go from the list.

Prints one line per offence and exits with 1 when there is any.
"""

import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Test programs, benchmarks and fuzz targets log what they like.
SKIPPED_FOLDERS = ("tests/", "bench/", "fuzz/", "build")

# Texts that are a line's own words although they look like a function's name.
KEPT = {
    # The phone server's lines of connections, sessions and requests.
    "NetServer::OnNewConnection:",
    "NetServer::RemSession:",
    "NetServer::OnWSSockRcvS:",
    "NetServer::OnWSSockRcvB:",
    "NetServer::OnWSSockPong:",
    "NetServer::OnSockDisconnected: WebSocket: ",
    "WebSocket: ",
    "ClientLog:",
    # The data sources' lines, named by the source.
    "DataSrcNewsFeed::OnSslErrors:",
    "DataSrcNewsFeed::GetValue",
    "DataSrcEmail::GetValue",
    "DataSrcFacebook::OnTick",
    "DataSrcTwitter::OnSslErrorsRPC:",
    "DataSrcFacebook::OnSslErrorsRPC:",
    "OnSslErrorsRPC:",
    "OnHttpDone:",
    "OnHttpDoneRPC:",
    "OnHttpDoneWWW:",
    "OnInvalidFeedUrl:",
    "ParseHttpResult:",
    "UpdateSources",
    "XMLError:",
    "SkypeMsg:",
    "MailFetch::OnSockError()",
    # The other parts' labels.
    "Macromat::Parse:",
    "CheckCertificateForFile:",
    "CheckCertificateForFile: ",
    "EVP_VerifyInit: failed.",
    "EVP_VerifyUpdate: failed.",
    "EVP_VerifyFinal: failed.",
    "KeyCodeTranslate:",
    "ImgCache:",
    "MsgBox:",
    "OnAppMessageReceived:",
    "OnSupportOk",
    "OnSupportError",
    "OnClickOk",
    "OnClickApply",
    "OnClickCancel",
    "OnMenuOpen",
    "OnMenuClose",
    "OnWebViewClose",
    "OnSelectFile:",
    "OnSelectFolder:",
    "OnSelControl:",
    "OnAdd2Grid:",
    "OnTabIndexChanged:",
    "DoMacroPopup:",
    "DoMervexLogin:",
    "m_iCurTreeSel: ",
    "iCElIdx: ",
    "QWsSocket::~QWsSocket()",
    "NetworkAccess::slotSslErrors",
}
# Labels that begin a family of texts, each the line's own words.
KEPT_FAMILIES = ("PluginErrorImport: ", "UnzipDir(): ", "EnumZip(): ", "ZipDir(): ")

# (file, text) of lines that are being mended in another change.
PENDING = [
]

LOG_CALL = re.compile(
    r"\b(?:QLOG_(?:TRACE|DEBUG|INFO|WARN|ERROR|FATAL)\s*\(\s*\)|QLOG_AT\s*\(|QLOG_OUTSIDER\s*\(|QLOG_WARN_ONCE\s*\(|"
    r"QsLogging::Logger::Helper\s*\()"
)
QUALIFIED = re.compile(r"(?<![\w:])[A-Za-z_]\w*::~?[A-Za-z_]\w*")
# A name, "Name()" or "A::B", and a colon that ends the text or comes before a blank.
LEADING_LABEL = re.compile(r"^((?:[A-Za-z_]\w*::)*~?[A-Za-z_]\w*)(\(\))?:(?=\s|$)")
CAMEL = re.compile(r"[a-z0-9][A-Z]")
IDENTIFIER = re.compile(r"^[A-Za-z_]\w*$")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "else", "do", "try", "sizeof", "decltype", "new",
            "delete", "throw", "case", "default", "static_assert", "alignas", "noexcept", "operator"}
QUALIFIED_NAME_AT_END = re.compile(r"((?:~?\w+\s*::\s*)*~?\w+)\s*$")
# Calls whose text arguments are no labels for a line: texts of their own, translations, profiler labels.
NOT_LABEL_TAKERS = {"QStringLiteral", "QLatin1String", "QByteArrayLiteral", "QLatin1Char", "tr", "translate",
                    "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "PROFILE_SCOPE", "ProfileEnter"}


def mask(text):
    """The text with comments and preprocessor lines blanked and the insides of literals replaced by '_', so that
    its structure can be read; and the spans of the string literals' insides (in the original text)."""
    out = list(text)
    strings = []
    i, n = 0, len(text)
    line_start = True

    def blank(a, b, fill=" "):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = fill

    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, min(j, n))
            i = j
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20]) if c == "R" else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            end = n if end < 0 else end
            strings.append((i + raw.end(), end))
            blank(i + raw.end(), end, "_")
            i = end + len(raw.group(1)) + 2
            continue
        # A quote after a digit is a digit separator (1'000), not a character literal.
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and text[i - 1] not in "uUL")):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                strings.append((i + 1, min(j, n)))
            blank(i + 1, min(j, n), "_")
            i = j + 1
            continue
        i += 1
    return "".join(out), strings


def split_top(masked, start, end, separator):
    """Spans of masked[start:end] split at separator outside brackets."""
    parts, depth, i, part = [], 0, start, start
    while i < end:
        c = masked[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and masked.startswith(separator, i):
            parts.append((part, i))
            i += len(separator)
            part = i
            continue
        i += 1
    parts.append((part, end))
    return parts


def closing(masked, i):
    """Index of the parenthesis that closes the one at i."""
    depth = 0
    for j in range(i, len(masked)):
        if masked[j] == "(":
            depth += 1
        elif masked[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return len(masked)


def statement_end(masked, i):
    depth = 0
    for j in range(i, len(masked)):
        c = masked[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return j
        elif c == ";" and depth == 0:
            return j
    return len(masked)


def literal_text(text, strings, start, end):
    """The string literals inside [start, end) joined, as the compiler joins adjacent ones; None without any."""
    found = [text[a:b] for a, b in strings if a >= start and b <= end]
    return "".join(found) if found else None


def drop_template_arguments(header):
    out, depth = [], 0
    for c in header:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif not depth:
            out.append(c)
    return "".join(out)


def scope_names(header):
    """What a brace's header names: (names, is_function). A function's qualified name split at '::', a class's
    or a namespace's name; nothing for a block of code, a lambda or an initialiser."""
    if not header.strip():
        return [], False
    m = re.search(r"\b(?:namespace|class|struct|union)\s+(\w+)[^()]*$", header)
    if m and "(" not in header:
        return [m.group(1)], False
    paren = header.find("(")
    if paren < 0 or header.count("(") != header.count(")"):
        return [], False
    before = drop_template_arguments(header[:paren])
    if re.search(r"(?<![!<>=])=(?!=)", before.replace("operator", "")) or before.rstrip().endswith("]"):
        return [], False
    if re.match(r"^(else|do|try)\b", header.strip()):
        return [], False
    m = QUALIFIED_NAME_AT_END.search(before)
    if not m:
        return [], False
    parts = [p.lstrip("~") for p in re.sub(r"\s+", "", m.group(1)).split("::")]
    if parts[-1] in KEYWORDS or parts[-1].isdigit():
        return [], False
    return parts, True


def scopes_of(masked):
    """(open, close, names, is_function) of every brace pair, outermost first."""
    scopes, stack, boundary = [], [], 0
    for i, c in enumerate(masked):
        if c == "{":
            stack.append((i, masked[boundary:i]))
            boundary = i + 1
        elif c == "}":
            if stack:
                open_at, header = stack.pop()
                names, is_function = scope_names(header)
                scopes.append((open_at, i, names, is_function))
            boundary = i + 1
        elif c == ";":
            boundary = i + 1
    scopes.sort()
    return scopes


def enclosing(position, scopes):
    """(names, function) around a position: every name of its function, class and namespaces, and the function's
    qualified name as a list. Lambdas and blocks are no functions here: a lambda's line is its enclosing
    function's, as the logger writes it."""
    names, function = set(), []
    for open_at, close_at, found, is_function in scopes:
        if open_at < position < close_at and not (is_function and function):
            names.update(found)
            if is_function:
                function = found
    return names, function


def log_calls(text):
    """(line, statement, items, names, function) of every log line written in text, and the masked text, the
    literals and the scopes. items: each streamed item's string literals joined (None for an item without any)."""
    masked, strings = mask(text)
    scopes = scopes_of(masked)
    calls = []
    for m in LOG_CALL.finditer(masked):
        end = statement_end(masked, m.start())
        line = text.count("\n", 0, m.start()) + 1
        if m.group(0).startswith("QLOG_WARN_ONCE"):
            items = [literal_text(text, strings, m.end(), closing(masked, m.end() - 1))]
        else:
            macro_end = closing(masked, m.end() - 1) + 1 if m.group(0).endswith("(") else m.end()
            # Calls on the stream (.stream(), .noquote()) before the first item.
            chain = re.match(r"(\s*\.\s*\w+\s*\(\s*\))*", masked[macro_end:end])
            rest = masked[macro_end + chain.end():end].strip()
            if not rest:
                items = []
            elif rest.startswith("<<"):
                first = masked.index("<<", macro_end + chain.end()) + 2
                items = [literal_text(text, strings, a, b) for a, b in split_top(masked, first, end, "<<")]
            else:
                continue  # no line written here (a declaration, or a macro handed on)
        names, function = enclosing(m.start(), scopes)
        calls.append((line, text[m.start():end].strip(), items, names, function, (m.start(), end)))
    return calls, masked, strings, scopes


def kept(text, kept_texts=KEPT, families=KEPT_FAMILIES):
    return text in kept_texts or text.startswith(families)


def label_problem(text, names, function, file_names):
    """Why a text that begins a line (or is handed on to begin one) names a function, else None."""
    label = LEADING_LABEL.match(text)
    word = text.strip()
    if label:
        parts = label.group(1).split("::")
        if kept(text):
            # Even a kept label may not repeat the function the logger writes before it, as it writes it.
            if not label.group(2) and function and parts == function[-len(parts):] and len(parts) >= min(2, len(function)):
                return "repeats the function it is written in: %r" % text
            return None
        if parts[-1].lstrip("~") in names:
            return "begins with its own function's or class's name: %r" % text
        if len(parts) > 1 or label.group(2) or parts[-1] in file_names or CAMEL.search(parts[-1]):
            return "begins with a function's name: %r" % text
    elif IDENTIFIER.match(word) and not kept(word):
        if word in names:
            return "is its own function's or class's name: %r" % text
        if CAMEL.search(word):
            return "is a function's name: %r" % text
    return None


def call_problems(items, names, function=(), file_names=frozenset()):
    """What is wrong with the texts of one line."""
    if not items:
        return ["no text of its own"]
    found = []
    first = next((item for item in items if item is not None), None)
    if first is not None:
        problem = label_problem(first, names, list(function), file_names)
        if problem:
            found.append(problem)
    for item in items:
        if item is None or kept(item) or (item is first and found):
            continue
        if QUALIFIED.search(item):
            found.append("names a function or class: %r" % item)
    return found


def open_parens(masked):
    """For each position, the index of the innermost parenthesis open there (-1 for none)."""
    innermost, stack = [-1] * (len(masked) + 1), []
    for i, c in enumerate(masked):
        if c == "(":
            stack.append(i)
        elif c == ")" and stack:
            stack.pop()
        innermost[i + 1] = stack[-1] if stack else -1
    return innermost


def handed_labels(text, masked, strings, spans):
    """(line, literal) of labels handed as arguments to a function that writes them into its line."""
    found = []
    innermost = None
    for a, b in strings:
        literal = text[a:b]
        label = LEADING_LABEL.match(literal)
        if not label or kept(literal) or any(s <= a < e for s, e in spans):
            continue
        if not ("::" in label.group(1) or label.group(2) or CAMEL.search(label.group(1))):
            continue
        i = a - 2
        while i >= 0 and masked[i].isspace():
            i -= 1
        if i < 0 or masked[i] not in "(,":
            continue
        # The call the literal is an argument of: the innermost parenthesis open before it.
        if innermost is None:
            innermost = open_parens(masked)
        paren = innermost[a - 1]
        callee = re.search(r"([\w:]+)\s*$", masked[max(paren - 80, 0):max(paren, 0)])
        if callee and callee.group(1).split("::")[-1] in NOT_LABEL_TAKERS:
            continue
        label = LEADING_LABEL.match(literal)
        found.append((text.count("\n", 0, a) + 1, literal))
    return found


def file_problems(text):
    """Offences in one file's text, each as (line, problem)."""
    calls, masked, strings, scopes = log_calls(text)
    file_names = set()
    for _, _, found, is_function in scopes:
        if found:
            file_names.add(found[-1])
    found = []
    for line, statement, items, names, function, _ in calls:
        for problem in call_problems(items, names, function, file_names):
            found.append((line, "%s: %s" % (problem, " ".join(statement.split()))))
    for line, literal in handed_labels(text, masked, strings, [c[5] for c in calls]):
        found.append((line, "a label naming a function, handed on to be written: %r" % literal))
    return found


def tracked_files(root):
    """The files git keeps when root is the top of a work tree, else every file below root."""
    try:
        top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], check=True, capture_output=True)
        if os.path.realpath(top.stdout.decode().strip()) != os.path.realpath(root):
            raise OSError("not the top of a work tree")
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
        return [f for f in out.decode("utf-8", "replace").split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".")]
            files += [os.path.relpath(os.path.join(base, name), root) for name in names]
        return files


def tree_problems(root, pending=PENDING):
    """(offences as text lines, pending entries no longer found)."""
    offences, matched = [], set()
    for rel in sorted(tracked_files(root)):
        if not rel.endswith(SOURCE_SUFFIXES) or rel.startswith(SKIPPED_FOLDERS):
            continue
        try:
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for line, problem in file_problems(text):
            waiting = [p for p in pending if p[0] == rel and p[1] in problem]
            if waiting:
                matched.update(waiting)
            else:
                offences.append("%s:%d: %s" % (rel, line, problem))
    return offences, [p for p in pending if p not in matched]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    offences, stale = tree_problems(sys.argv[1])
    for line in offences:
        print(line)
    for rel, text in stale:
        print("mended now, to go from PENDING: %s %r" % (rel, text))
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
