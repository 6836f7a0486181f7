/*
 * Finds the request ids that C++ sources can send, working on text with regular expressions and
 * bracket matching instead of a parser. LoadSources reads the files, StripCode blanks comments and
 * literals, and Scanner's constructor indexes lines, brace blocks and constants before run looks
 * for send sites. At each site eval works out the set of values the id argument can take; names go
 * through resolveName to parameters, locals, constants or members, whose expressions come back to
 * eval. Positions index the stripped text, which is as long as the input. An id that cannot be
 * worked out becomes an error with its place.
 */
#include "RequestIdScanner.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace zrscan {

// Blanks comments and the insides of string and character literals so that later searches and
// bracket counts see only code. The result has the length of the input and keeps its newlines
// outside literals, so an offset or line number means the same in both.
std::string StripCode(const std::string& in)
{
    // Starts as all spaces; the loop copies only what is to be kept, so whatever it steps over is
    // blank already.
    std::string out(in.size(), ' ');
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            i += 2;
            while (i + 1 < in.size() && !(in[i] == '*' && in[i + 1] == '/')) {
                // Newlines inside a block comment are kept, or the line numbers after it would be
                // too small.
                if (in[i] == '\n') out[i] = '\n';
                ++i;
            }
            i += 2;
        } else if (c == '"' || c == '\'') {
            // The quotes themselves stay, so a literal still shows as an argument: "ab" becomes a
            // pair of quotes with two spaces between.
            out[i++] = c;
            while (i < in.size() && in[i] != c && in[i] != '\n') {
                // Steps over the escaped character as well, so that an escaped quote does not end
                // the literal. A literal left open ends at the newline, which is then copied.
                if (in[i] == '\\') ++i;
                ++i;
            }
            if (i < in.size()) out[i] = in[i];
            ++i;
        } else {
            out[i] = c;
            ++i;
        }
    }
    return out;
}

std::vector<SourceFile> LoadSources(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        // Paths are relative to the root with forward slashes on every platform; run compares them
        // with the framers by exact text.
        files.push_back({fs::relative(e.path(), root).generic_string(), s.str()});
    }
    // The directory iterator gives no fixed order, so sorting makes results and error lists
    // repeatable between machines.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

namespace {

typedef std::set<long long> Values;
typedef std::map<std::string, Values> Env;

bool isIdent(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

// Calls f(pos) at each whole-word occurrence of `w` (plain searches first:
// std::regex over the whole tree is far too slow).
template <class F>
void forEachWord(const std::string& s, const std::string& w, F f)
{
    // The search goes on one character after each hit, whether or not it was a whole word. The
    // callback gets the offset of the word's first character.
    for (size_t p = s.find(w); p != std::string::npos; p = s.find(w, p + 1)) {
        if (p > 0 && isIdent(s[p - 1])) continue;
        if (p + w.size() < s.size() && isIdent(s[p + w.size()])) continue;
        f(p);
    }
}

// `re` matched at `pos` against at most `window` characters; positions of
// `m` are relative to `pos`.
bool matchAt(const std::string& s, size_t pos, size_t window, const std::regex& re, std::smatch& m)
{
    // The window bounds the regex's work at each word, and match_continuous makes the match start
    // exactly at pos. The match holds iterators into s, so s must outlive m.
    const size_t end = std::min(s.size(), pos + window);
    return std::regex_search(s.cbegin() + pos, s.cbegin() + end, m, re, std::regex_constants::match_continuous);
}

size_t skipSpace(const std::string& s, size_t i)
{
    while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
    return i;
}

std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a])) ++a;
    while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Turns each run of white space into one space, so that an expression spread over several lines
// fits in a one-line error message.
std::string squash(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (std::isspace((unsigned char)c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return trim(out);
}

// The text from `open` (a '(' or '{') to its partner, exclusive; npos-safe.
size_t matchForward(const std::string& s, size_t open)
{
    // Any opener other than a parenthesis or brace is taken as a square bracket. Only brackets of
    // that one kind are counted, and the result is the index of the partner itself.
    const char o = s[open], c = o == '(' ? ')' : (o == '{' ? '}' : ']');
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == o) ++depth;
        else if (s[i] == c && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t matchBackward(const std::string& s, size_t close)
{
    const char c = s[close], o = c == ')' ? '(' : (c == '}' ? '{' : '[');
    int depth = 0;
    // The decrement sits in the condition so that the loop starts at close and still visits index
    // 0, though size_t cannot go below zero.
    for (size_t i = close + 1; i-- > 0;) {
        if (s[i] == c) ++depth;
        else if (s[i] == o && --depth == 0) return i;
    }
    return std::string::npos;
}

// Splits at top-level commas.
std::vector<std::string> splitArgs(const std::string& s)
{
    std::vector<std::string> out;
    // Angle brackets are counted apart from the others, so that the comma in map<int, int> does
    // not split. A '>' with no '<' open is ignored, which keeps the arrow of p->x from upsetting
    // the count.
    int depth = 0, angle = 0;
    std::string cur;
    for (char c : s) {
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == '<') ++angle;
        if (c == '>' && angle > 0) --angle;
        if (c == ',' && depth == 0 && angle == 0) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Empty or blank text gives no arguments at all, while a trailing comma gives an empty last
    // one: "A, B," yields A, B and an empty string.
    if (!trim(cur).empty() || !out.empty()) out.push_back(trim(cur));
    return out;
}

// "unsigned short id", "const Foo& f = Foo()": a declaration of a parameter,
// not an expression.
bool isDeclaration(const std::string& arg)
{
    std::string a = arg;
    const size_t eq = a.find('=');
    // A default value is cut off first, since the patterns below describe only a type and a name:
    // "const Foo& f = Foo()" is tested as "const Foo& f".
    if (eq != std::string::npos) a = a.substr(0, eq);
    // Needs a type, then a space, star or ampersand, then a name. A lone word such as kId fails
    // here and so counts as an expression, while a lone "int" is caught by typeOnly.
    static const std::regex decl(R"(^\s*(const\s+)?[A-Za-z_][\w:]*(\s*<[^()]*>)?([\s\*&]+(const\s+)?[A-Za-z_][\w:]*)*[\s\*&]+[A-Za-z_]\w*\s*(\[\s*\w*\s*\])?\s*$)");
    static const std::regex typeOnly(R"(^\s*(const\s+)?(unsigned|signed|short|int|long|char|bool|float|double|void|size_t|uint\d+_t|int\d+_t)[\w\s\*&]*$)");
    return std::regex_match(a, decl) || std::regex_match(a, typeOnly);
}

std::string paramName(const std::string& param)
{
    std::string p = param;
    const size_t eq = p.find('=');
    if (eq != std::string::npos) p = p.substr(0, eq);
    p = trim(p);
    // Drops array brackets from the end, so "int v[4]" becomes "int v". A name that ends in a
    // digit, such as id2, has no bracket to find and leaves the loop unchanged.
    while (!p.empty() && (p.back() == ']' || p.back() == '[' || std::isdigit((unsigned char)p.back()))) {
        const size_t b = p.rfind('[');
        if (b == std::string::npos) break;
        p = trim(p.substr(0, b));
    }
    // The last identifier left is the name: "unsigned short id" gives id. An unnamed parameter
    // gives the last word of its type.
    size_t e = p.size();
    while (e > 0 && !isIdent(p[e - 1])) --e;
    size_t b = e;
    while (b > 0 && isIdent(p[b - 1])) --b;
    return p.substr(b, e - b);
}

// One source file after StripCode, with the indexes the scanner needs to turn offsets into lines
// and to find the blocks around a place.
struct Code {
    std::string path;
    std::string stem;  // path without extension
    std::string code;
    std::vector<size_t> lineStarts;
    // In the order the blocks close, so an inner block comes before the one around it; enclosing
    // sorts what it takes from here.
    std::vector<std::pair<size_t, size_t> > blocks;  // '{' and its '}'

    int lineOf(size_t pos) const
    {
        return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), pos) - lineStarts.begin());
    }
};

// A function's signature: its name and parameter names, from the '{' of its body.
struct Signature {
    // Stays false when the brace belongs to something other than a function, and the other fields
    // then mean nothing.
    bool found = false;
    std::string name;
    std::vector<std::string> params;
    size_t start = 0;  // where the name begins
    size_t body = 0;   // its '{'
};

// Words that can stand before a parenthesis as a function's name does, without being one.
const char* const kControl[] = {"if", "for", "while", "switch", "catch", "return", "sizeof", "defined"};

bool isControl(const std::string& w)
{
    for (const char* k : kControl)
        if (w == k) return true;
    return false;
}

size_t skipSpaceBack(const std::string& s, size_t i)  // i: one past; returns one past the last non-space
{
    while (i > 0 && std::isspace((unsigned char)s[i - 1])) --i;
    return i;
}

// Returns an empty string when the character before end, spaces aside, is not part of an
// identifier; begin then receives the end of the text before those spaces.
std::string wordBefore(const std::string& s, size_t end, size_t* begin)
{
    size_t e = skipSpaceBack(s, end);
    size_t b = e;
    while (b > 0 && isIdent(s[b - 1])) --b;
    if (begin) *begin = b;
    return s.substr(b, e - b);
}

// The function whose body opens at `brace`, if the brace opens one (not a
// lambda's, a control statement's, a class's or a namespace's).
Signature signatureAt(const std::string& s, size_t brace)
{
    // Walks backwards from the brace. For "Foo(int a) : m_x(a), m_y(0) {" it meets m_y(0) with a
    // comma before it, then m_x(a) with a colon before it, and then Foo(int a), whose name and
    // parameter a it returns.
    Signature sig;
    size_t i = brace;
    for (;;) {
        i = skipSpaceBack(s, i);
        size_t wb = 0;
        const std::string w = wordBefore(s, i, &wb);
        // Qualifiers between the parameter list and the brace are stepped over one at a time, so
        // "f() const override {" still leads to the closing parenthesis.
        if (w == "const" || w == "override" || w == "noexcept" || w == "mutable" || w == "final") {
            i = wb;
            continue;
        }
        break;
    }
    if (i == 0 || s[i - 1] != ')') return sig;
    for (;;) {
        const size_t close = i - 1;
        const size_t open = matchBackward(s, close);
        if (open == std::string::npos) return sig;
        size_t nb = 0;
        const std::string name = wordBefore(s, open, &nb);
        if (name.empty()) return sig;  // a lambda or a cast
        size_t before = skipSpaceBack(s, nb);
        // A member initialiser: go on to the one before, or to the signature.
        // (Brace initialisers are not followed: their constructor stays unknown.)
        if (before > 0 && s[before - 1] == ',') {
            i = skipSpaceBack(s, before - 1);
            if (i == 0 || s[i - 1] != ')') return sig;
            continue;
        }
        // A single colon starts an initialiser list, but a double one is only a scope, as in
        // Foo::send(...), and there the name just read is already the function's.
        if (before > 1 && s[before - 1] == ':' && s[before - 2] != ':') {
            i = skipSpaceBack(s, before - 1);
            if (i == 0 || s[i - 1] != ')') return sig;
            continue;
        }
        if (isControl(name)) return sig;
        sig.found = true;
        sig.name = name;
        sig.start = nb;
        sig.body = brace;
        // Positions in params must match the argument positions at the calls, because callers
        // looks arguments up by this index.
        for (const std::string& p : splitArgs(s.substr(open + 1, close - open - 1)))
            if (!p.empty() && p != "void") sig.params.push_back(paramName(p));
        return sig;
    }
}

// `= EXPR;` (not `==`) after a name ending at `after`: the expression.
bool assignmentAt(const std::string& s, size_t after, std::string& expr)
{
    // The '=' must follow the name directly, white space aside, so "id += 1" and "id == 1" are not
    // assignments. Brace initialisers are refused below because eval cannot read them.
    const size_t eq = skipSpace(s, after);
    if (eq >= s.size() || s[eq] != '=' || (eq + 1 < s.size() && s[eq + 1] == '=')) return false;
    const size_t semi = s.find(';', eq);
    if (semi == std::string::npos) return false;
    expr = trim(s.substr(eq + 1, semi - eq - 1));
    return !expr.empty() && expr.find('{') == std::string::npos;
}

// Holds the indexed files and resolves id expressions over them. The file list is complete once
// the constructor ends and does not change afterwards; definitions refer to files by index and
// cached results depend on the text staying the same.
class Scanner {
public:
    Scanner(const std::vector<SourceFile>& files, const std::vector<AggregateField>& aggregates)
        : m_aggregates(aggregates)
    {
        for (const SourceFile& f : files) {
            Code c;
            c.path = f.path;
            const size_t dot = f.path.rfind('.');
            // A header and a source that differ only in extension share a stem, which is how later
            // lookups treat them as a pair.
            c.stem = dot == std::string::npos ? f.path : f.path.substr(0, dot);
            c.code = StripCode(f.text);
            c.lineStarts.push_back(0);
            for (size_t i = 0; i < c.code.size(); ++i)
                if (c.code[i] == '\n') c.lineStarts.push_back(i + 1);
            // Pairs braces with a stack. A closing brace with no opener is ignored, and an opener
            // never closed gives no block.
            std::vector<size_t> stack;
            for (size_t i = 0; i < c.code.size(); ++i) {
                if (c.code[i] == '{') stack.push_back(i);
                else if (c.code[i] == '}' && !stack.empty()) {
                    c.blocks.push_back({stack.back(), i});
                    stack.pop_back();
                }
            }
            m_files.push_back(c);
        }
        for (size_t f = 0; f < m_files.size(); ++f) collectConstants(f);
    }

    // Files named in framers are skipped whole. In the others each kind of send is searched for on
    // its own, and each site adds either its possible ids or one error.
    ScanResult run(const std::set<std::string>& framers)
    {
        ScanResult r;
        static const std::regex beginSite(R"(begin\s*\()");
        static const std::regex emptySite(R"(sendEmpty\s*\()");
        static const std::regex helperSite(R"(ZR_SendRequest\s*\()");
        // A frame written by hand: WriteBegin(), then WriteUINT8(0), then WriteUINT16(id). Only
        // text without semicolons or braces may stand between the steps, such as the buffer's
        // name. Like the other site patterns it ends at the parenthesis that opens the id
        // argument.
        static const std::regex headerSite(
            R"(WriteBegin\s*\(\s*\)\s*;\s*[^;{}]*?WriteUINT8\s*\(\s*0\s*\)\s*;\s*[^;{}]*?WriteUINT16\s*\()");
        static const std::regex qualifier(R"(SocketRequest\s*::\s*$)");
        const std::pair<const char*, const std::regex*> kinds[] = {
            {"begin", &beginSite}, {"sendEmpty", &emptySite}, {"ZR_SendRequest", &helperSite}, {"WriteBegin", &headerSite}};
        for (size_t f = 0; f < m_files.size(); ++f) {
            if (framers.count(m_files[f].path)) continue;
            const std::string& s = m_files[f].code;
            for (const std::pair<const char*, const std::regex*>& kind : kinds) {
                // Sites are gathered first and resolved afterwards, so the resolving can use
                // continue freely outside the callback.
                std::vector<size_t> opens;
                forEachWord(s, kind.first, [&](size_t p) {
                    std::smatch m;
                    if (!matchAt(s, p, 400, *kind.second, m)) {
                        // A frame begun on a buffer but its header written some other way.
                        const size_t before = skipSpaceBack(s, p);
                        if (kind.second == &headerSite && before > 0 && (s[before - 1] == '.' || s[before - 1] == '>'))
                            r.errors.push_back(m_files[f].path + ":" + std::to_string(m_files[f].lineOf(p)) +
                                               ": a frame whose header (WriteUINT8(0), WriteUINT16(id)) the scanner "
                                               "does not find");
                        return;
                    }
                    if (kind.first == std::string("begin")) {
                        // The word begin is also the name of container methods, so the site counts
                        // only if the text just before it ends in SocketRequest and a scope mark.
                        // Forty characters leave room for spaces between them.
                        const size_t from = p < 40 ? 0 : p - 40;
                        const std::string before = s.substr(from, p - from);
                        if (!std::regex_search(before, qualifier)) return;
                    }
                    // The pattern's last character is the opening parenthesis, so match start plus
                    // length minus one is its offset.
                    opens.push_back(p + size_t(m.length(0)) - 1);
                });
                for (size_t open : opens) {
                    const size_t close = matchForward(s, open);
                    if (close == std::string::npos) continue;
                    const std::vector<std::string> args = splitArgs(s.substr(open + 1, close - open - 1));
                    if (args.empty() || isDeclaration(args[0])) continue;  // the helper's own definition
                    // Counted before the id is resolved, so sites includes those that end in an
                    // error.
                    ++r.sites;
                    const std::string where = m_files[f].path + ":" + std::to_string(m_files[f].lineOf(open));
                    std::string error;
                    Values v = eval(args[0], f, open, Env(), 0, error);
                    if (!error.empty()) {
                        r.errors.push_back(where + ": request id `" + squash(args[0]) + "`: " + error);
                        continue;
                    }
                    // An argument with several possible values lists the same place under each of
                    // them.
                    for (long long id : v) r.ids[id].insert(where);
                }
            }
        }
        return r;
    }

private:
    // One definition of a name. The expression is kept as text and evaluated on demand, with names
    // in it looked up from this file and position and not from the place of use.
    struct Def {
        size_t file;
        size_t pos;
        std::string expr;
    };

    // A name may gather several definitions; choosing between them is left to nearest and
    // evalDefs.
    void addDef(const std::string& name, size_t file, size_t pos, const std::string& expr)
    {
        m_consts[name].push_back({file, pos, trim(expr)});
    }

    // Records macros, integer constants and enumerators of one file without evaluating them, so a
    // constant may refer to one from a file that is read later.
    void collectConstants(size_t f)
    {
        const std::string& s = m_files[f].code;
        // Blanks must follow the name on the same line, so a macro with parameters or without a
        // value is not recorded.
        static const std::regex define(R"(define\s+([A-Za-z_]\w*)[ \t]+([^\n]+))");
        forEachWord(s, "define", [&](size_t p) {
            std::smatch m;
            if (matchAt(s, p, 400, define, m)) addDef(m[1], f, p, m[2]);
        });
        static const std::regex constant(
            R"((?:const|constexpr)\s+(?:static\s+)?(?:unsigned\s+|signed\s+)?(?:short|int|long|long\s+long|char|uint16_t|uint32_t|int16_t|int32_t|size_t|unsigned)\s+([A-Za-z_]\w*)\s*=\s*([^;,{}]+)\s*[;,])");
        for (const char* word : {"const", "constexpr"})
            forEachWord(s, word, [&](size_t p) {
                std::smatch m;
                if (matchAt(s, p, 300, constant, m)) addDef(m[1], f, p, m[2]);
            });
        static const std::regex enumHead(R"(enum\b[^{};()]*\{)");
        std::vector<size_t> enums;
        forEachWord(s, "enum", [&](size_t p) {
            std::smatch m;
            if (matchAt(s, p, 200, enumHead, m)) enums.push_back(p + size_t(m.length(0)) - 1);
        });
        // An enumerator without a value becomes its last explicit one plus a step: in { A = 5, B,
        // C }, B is stored as "(5) + 1" and C as "(5) + 2". Before any explicit value the step
        // alone is used, from 0.
        for (size_t open : enums) {
            const size_t close = matchForward(s, open);
            if (close == std::string::npos) continue;
            std::string prev;
            long long step = 0;
            for (const std::string& m : splitArgs(s.substr(open + 1, close - open - 1))) {
                // A trailing comma leaves an empty last entry, which is no enumerator and must not
                // be recorded.
                if (m.empty()) continue;
                const size_t eq = m.find('=');
                const std::string name = trim(eq == std::string::npos ? m : m.substr(0, eq));
                if (eq != std::string::npos) {
                    prev = trim(m.substr(eq + 1));
                    step = 0;
                    addDef(name, f, open, prev);
                } else {
                    addDef(name, f, open, prev.empty() ? std::to_string(step) : "(" + prev + ") + " + std::to_string(step));
                }
                ++step;
            }
        }
    }

    // The definitions of `name` that stand nearest to file `f`: its own, its
    // header's or source's, then any file's.
    std::vector<Def> nearest(const std::string& name, size_t f) const
    {
        std::map<std::string, std::vector<Def> >::const_iterator it = m_consts.find(name);
        if (it == m_consts.end()) return {};
        std::vector<Def> own, pair;
        // The three groups are never mixed: one definition in the file itself hides those of its
        // header and of all other files.
        for (const Def& d : it->second) {
            if (d.file == f) own.push_back(d);
            else if (m_files[d.file].stem == m_files[f].stem) pair.push_back(d);
        }
        if (!own.empty()) return own;
        if (!pair.empty()) return pair;
        return it->second;
    }

    // The functions enclosing `pos`, innermost first; a place in a member
    // initialiser list counts as inside its constructor.
    std::vector<Signature> enclosing(size_t f, size_t pos) const
    {
        const Code& c = m_files[f];
        std::vector<std::pair<size_t, size_t> > around;
        for (const std::pair<size_t, size_t>& b : c.blocks)
            if (b.first < pos && pos < b.second) around.push_back(b);
        std::sort(around.begin(), around.end(),
                  [](const std::pair<size_t, size_t>& a, const std::pair<size_t, size_t>& b) { return a.first > b.first; });
        std::vector<Signature> out;
        // A place in an initialiser list is not yet inside the constructor's braces, so the next
        // brace is tried too. It counts only if the signature begins at or before pos, which keeps
        // out a function that starts further on.
        const size_t next = c.code.find('{', pos);
        if (next != std::string::npos) {
            Signature s = signatureAt(c.code, next);
            if (s.found && s.start <= pos) out.push_back(s);
        }
        for (const std::pair<size_t, size_t>& b : around) {
            Signature s = signatureAt(c.code, b.first);
            if (s.found) out.push_back(s);
        }
        return out;
    }

    Values evalDefs(const std::vector<Def>& defs, const std::string& name, int depth, std::string& error)
    {
        // Takes the union over all definitions. One that cannot be evaluated fails the whole name,
        // since a partial set would look complete; the error text gains the name and place at each
        // level.
        Values all;
        for (const Def& d : defs) {
            std::string e;
            Values v = eval(d.expr, d.file, d.pos, Env(), depth + 1, e);
            if (!e.empty()) {
                error = "`" + name + "` (" + m_files[d.file].path + ":" + std::to_string(m_files[d.file].lineOf(d.pos)) +
                        "): " + e;
                return {};
            }
            all.insert(v.begin(), v.end());
        }
        // Same-named constants of unrelated files: only when they agree.
        if (all.size() > 1 && defs.size() > 1) {
            // Several values are fine when all definitions come from one file, as with a local
            // assigned in two branches. Across files they mean unrelated constants that happen to
            // share a name.
            std::set<size_t> filesSeen;
            for (const Def& d : defs) filesSeen.insert(d.file);
            if (filesSeen.size() > 1) {
                error = "`" + name + "` has different values in different files";
                return {};
            }
        }
        return all;
    }

    // The values parameter `index` of function `name` takes: the arguments of
    // every call of it (those in the same file when there are any).
    Values callers(const std::string& name, size_t index, size_t f, int depth, std::string& error)
    {
        // The file is part of the key because calls in that file are preferred, so the same name
        // and index can give other values from elsewhere. Failures are cached along with their
        // error text.
        const std::string key = name + "#" + std::to_string(index) + "#" + std::to_string(f);
        std::map<std::string, std::pair<Values, std::string> >::const_iterator hit = m_callers.find(key);
        if (hit != m_callers.end()) {
            error = hit->second.second;
            return hit->second.first;
        }
        Values v = findCallers(name, index, f, depth, error);
        // The entry is stored only after the search ends, so a function that passes its own
        // parameter to itself is stopped by eval's depth limit and not by the cache.
        m_callers[key] = {v, error};
        return v;
    }

    Values findCallers(const std::string& name, size_t index, size_t f, int depth, std::string& error)
    {
        Values all;
        bool any = false;
        // Pass 0 looks only in file f and pass 1 only in the others. The second pass runs only if
        // the first found no call; once it starts it goes through all remaining files.
        for (int pass = 0; pass < 2 && !any; ++pass) {
            for (size_t g = 0; g < m_files.size(); ++g) {
                if ((pass == 0) != (g == f)) continue;
                const std::string& s = m_files[g].code;
                std::vector<size_t> opens;
                forEachWord(s, name, [&](size_t p) {
                    const size_t open = skipSpace(s, p + name.size());
                    if (open >= s.size() || s[open] != '(') return;
                    // Unqualified, or through an object: another class's function of the same name is not it.
                    const size_t b = skipSpaceBack(s, p);
                    if (b > 0 && (s[b - 1] == '~' || (s[b - 1] == ':' && b > 1 && s[b - 2] == ':'))) return;
                    opens.push_back(open);
                });
                for (size_t open : opens) {
                    const size_t close = matchForward(s, open);
                    if (close == std::string::npos) continue;
                    const std::vector<std::string> args = splitArgs(s.substr(open + 1, close - open - 1));
                    // Calls without arguments and declarations are passed over and do not count as
                    // a call found.
                    if (args.empty() || isDeclaration(args[0])) continue;
                    // A definition or declaration whose parameters carry no types.
                    size_t after = close + 1;
                    while (after < s.size() && std::isspace((unsigned char)s[after])) ++after;
                    const std::string where = m_files[g].path + ":" + std::to_string(m_files[g].lineOf(open));
                    // A call that leaves the argument out, relying on a default, fails the lookup,
                    // as the value is not in the call's text.
                    if (index >= args.size()) {
                        error = "the call of " + name + " at " + where + " gives no argument " + std::to_string(index + 1);
                        return {};
                    }
                    any = true;
                    std::string e;
                    // The argument belongs to the caller, so it is evaluated at the call in file
                    // g. If it is itself a parameter there, the search goes on to that function's
                    // callers.
                    Values v = eval(args[index], g, open, Env(), depth + 1, e);
                    if (!e.empty()) {
                        error = "argument `" + squash(args[index]) + "` of " + name + " at " + where + ": " + e;
                        return {};
                    }
                    all.insert(v.begin(), v.end());
                }
            }
        }
        if (!any) error = "no call of " + name + " passes it";
        return all;
    }

    // Tries the sources of a name in a fixed order: bindings of an inline call, aggregate fields,
    // parameters and locals of the enclosing functions, constants, then members. The first source
    // that knows the name decides, even if evaluating it fails.
    Values resolveName(const std::string& qualified, size_t f, size_t pos, const Env& env, int depth,
                       std::string& error)
    {
        std::string name = qualified;
        const size_t q = name.rfind("::");
        if (q != std::string::npos) name = name.substr(q + 2);
        Env::const_iterator b = env.find(name);
        if (b != env.end()) return b->second;
        // Compared by the full spelling and before the check for field access below, which would
        // refuse any name with a dot or an arrow.
        for (const AggregateField& a : m_aggregates)
            if (a.access == qualified) return aggregate(a, depth, error);
        if (qualified.find('.') != std::string::npos || qualified.find("->") != std::string::npos) {
            error = "`" + qualified + "` is a field the scanner cannot follow";
            return {};
        }
        const std::string& s = m_files[f].code;
        // A parameter of an enclosing function, or a local set in it.
        for (const Signature& sig : enclosing(f, pos)) {
            for (size_t i = 0; i < sig.params.size(); ++i)
                if (sig.params[i] == name) return callers(sig.name, i, f, depth, error);
            const std::pair<size_t, size_t>* body = nullptr;
            for (const std::pair<size_t, size_t>& blk : m_files[f].blocks)
                if (blk.first == sig.body) body = &blk;
            if (!body) continue;
            const std::string text = s.substr(body->first, std::min(pos, body->second) - body->first);
            // All matching assignments count, whichever branch they stand in. For "id = 5; id = id
            // + 1;" the second is evaluated at its own position and sees only the first, so a
            // later use gets 5 and 6.
            std::vector<Def> defs;
            forEachWord(text, name, [&](size_t p) {
                Def d;
                if (assignmentAt(text, p + name.size(), d.expr)) {
                    d.file = f;
                    // The match is relative to the cut-out text; adding the body's start makes it
                    // an offset in the file again.
                    d.pos = body->first + p;
                    defs.push_back(d);
                }
            });
            if (!defs.empty()) return evalDefs(defs, name, depth, error);
        }
        std::vector<Def> defs = nearest(name, f);
        if (!defs.empty()) return evalDefs(defs, name, depth, error);
        // A member set in a constructor's initialiser list or assigned.
        std::vector<Def> members;
        // Members are looked for only in this file and its header or source, where the class is
        // expected to set them.
        for (size_t g = 0; g < m_files.size(); ++g) {
            if (g != f && m_files[g].stem != m_files[f].stem) continue;
            const std::string& t = m_files[g].code;
            forEachWord(t, name, [&](size_t p) {
                const size_t open = skipSpace(t, p + name.size());
                const size_t b = skipSpaceBack(t, p);
                // An initialiser is a name followed by a bracket and preceded by a comma or a
                // single colon.
                if (open < t.size() && (t[open] == '(' || t[open] == '{') && b > 0 &&
                    (t[b - 1] == ',' || (t[b - 1] == ':' && (b < 2 || t[b - 2] != ':')))) {
                    const size_t close = matchForward(t, open);
                    // The position is that of the bracket, inside the initialiser list, so
                    // enclosing finds the constructor. For "Foo(int id) : m_id(id) {" the member
                    // leads to parameter 0 of Foo and on to the calls that construct it.
                    if (close != std::string::npos) members.push_back({g, open, t.substr(open + 1, close - open - 1)});
                    return;
                }
                Def d;
                if (assignmentAt(t, p + name.size(), d.expr)) {
                    d.file = g;
                    d.pos = p;
                    members.push_back(d);
                }
            });
        }
        if (!members.empty()) {
            // All initialisers and assignments are joined, as each may be the one in force when
            // the request is sent.
            Values all;
            for (const Def& d : members) {
                std::string e;
                Values v = eval(d.expr, d.file, d.pos, Env(), depth + 1, e);
                if (!e.empty()) {
                    error = "`" + name + "` (" + m_files[d.file].path + ":" +
                            std::to_string(m_files[d.file].lineOf(d.pos)) + "): " + e;
                    return {};
                }
                all.insert(v.begin(), v.end());
            }
            return all;
        }
        error = "`" + qualified + "` is not a constant, parameter or variable the scanner finds";
        return {};
    }

    // Gives the values of one field by reading the braces of each "Type name = { ... }" in all
    // files and taking the entry at the field's index, counted from 0.
    Values aggregate(const AggregateField& a, int depth, std::string& error)
    {
        static const std::regex init("\\w+\\s+[A-Za-z_]\\w*\\s*=\\s*\\{");
        Values all;
        for (size_t g = 0; g < m_files.size(); ++g) {
            const std::string& t = m_files[g].code;
            std::vector<size_t> opens;
            forEachWord(t, a.type, [&](size_t p) {
                std::smatch m;
                if (matchAt(t, p, 200, init, m)) opens.push_back(p + size_t(m.length(0)) - 1);
            });
            for (size_t open : opens) {
                const size_t close = matchForward(t, open);
                if (close == std::string::npos) continue;
                const std::vector<std::string> fields = splitArgs(t.substr(open + 1, close - open - 1));
                // An initialiser too short to reach the field is passed over; only if none gives a
                // value does the lookup fail.
                if (a.field >= int(fields.size())) continue;
                std::string e;
                Values v = eval(fields[a.field], g, open, Env(), depth + 1, e);
                if (!e.empty()) {
                    error = a.access + ": " + e;
                    return {};
                }
                all.insert(v.begin(), v.end());
            }
        }
        if (all.empty()) error = "no initialiser of " + a.type + " found for " + a.access;
        return all;
    }

    // A call of an inline function that returns an expression of its parameters.
    Values inlineCall(const std::string& name, const std::vector<std::string>& args, size_t f, size_t pos,
                      const Env& env, int depth, std::string& error)
    {
        // Matches a body that is a single return statement. Group 1 is the parameter list and
        // group 2 the returned expression.
        static const std::regex def("\\w+\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?\\{\\s*return\\s+([^;]+);\\s*\\}");
        // The file itself and its pair are searched first, then the rest, so a nearby function
        // wins over one of the same name elsewhere.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t g = 0; g < m_files.size(); ++g) {
                const bool near = g == f || m_files[g].stem == m_files[f].stem;
                if ((pass == 0) != near) continue;
                const std::string& t = m_files[g].code;
                std::smatch m;
                // Keeps the first definition in the file. Once it is set no further match is
                // tried, because that would overwrite m, which is read below.
                size_t at = std::string::npos;
                forEachWord(t, name, [&](size_t p) {
                    if (at == std::string::npos && matchAt(t, p, 400, def, m)) at = p;
                });
                if (at == std::string::npos) continue;
                std::vector<std::string> params;
                for (const std::string& p : splitArgs(m[1].str()))
                    if (!p.empty()) params.push_back(paramName(p));
                // A different number of parameters means another function, and the search moves on
                // to the next file.
                if (params.size() != args.size()) continue;
                Env inner;
                for (size_t i = 0; i < args.size(); ++i) {
                    std::string e;
                    // Arguments are evaluated where the call stands, with the caller's own
                    // bindings, before the body is looked at.
                    inner[params[i]] = eval(args[i], f, pos, env, depth + 1, e);
                    if (!e.empty()) {
                        error = e;
                        return {};
                    }
                }
                // The body sees only its parameters and the names around its definition. With BASE
                // at 100, idOf(3) defined as "return BASE + n;" binds n to 3 and gives 103.
                return eval(m[2].str(), g, at + size_t(m.position(2)), inner, depth + 1, error);
            }
        }
        error = "`" + name + "(...)` is a call the scanner cannot follow";
        return {};
    }

    // A sum or difference of terms; a term is a number, a name, a call of a
    // small inline function, a cast or a parenthesised sum.
    Values eval(const std::string& expr, size_t f, size_t pos, const Env& env, int depth, std::string& error)
    {
        // Definitions can refer to each other in a circle, and this limit is what ends such a
        // chain, as an error.
        if (depth > 24) {
            error = "too deep";
            return {};
        }
        size_t i = 0;
        const std::string e = expr;
        std::function<Values()> sum;
        std::function<Values()> term;
        auto skip = [&] {
            while (i < e.size() && std::isspace((unsigned char)e[i])) ++i;
        };
        // Combines each value on the left with each on the right: {1, 2} plus {10} gives {11, 12}.
        auto combine = [&](const Values& a, const Values& b, bool plus) {
            Values out;
            for (long long x : a)
                for (long long y : b) out.insert(plus ? x + y : x - y);
            return out;
        };
        term = [&]() -> Values {
            skip();
            if (i >= e.size()) {
                error = "an incomplete expression";
                return {};
            }
            if (e[i] == '(') {
                const size_t close = matchForward(e, i);
                if (close == std::string::npos) {
                    error = "unbalanced parentheses";
                    return {};
                }
                const std::string inside = trim(e.substr(i + 1, close - i - 1));
                static const std::regex cType(R"(^(const\s+)?(unsigned\s+)?(short|int|long|char|uint16_t|unsigned)(\s+(int|long))?$)");
                if (std::regex_match(inside, cType)) {  // a C cast
                    // The cast is dropped and the term after it read as it stands, without
                    // narrowing its value.
                    i = close + 1;
                    return term();
                }
                std::string err;
                Values v = eval(inside, f, pos, env, depth + 1, err);
                if (!err.empty()) error = err;
                i = close + 1;
                return v;
            }
            if (e[i] == '+') {
                ++i;
                return term();
            }
            if (e[i] == '-') {
                ++i;
                // The minus takes one term only, so "-A + 5" is 5 less A.
                Values v = term(), out;
                for (long long x : v) out.insert(-x);
                return out;
            }
            if (std::isdigit((unsigned char)e[i])) {
                size_t used = 0;
                long long v = 0;
                try {
                    // Base 0 reads the prefix as C++ does for hexadecimal and octal: 0x10 is 16
                    // and 010 is 8. A number too large for long long throws and becomes an error.
                    v = std::stoll(e.substr(i), &used, 0);
                } catch (...) {
                    error = "a number the scanner cannot read";
                    return {};
                }
                i += used;
                while (i < e.size() && (e[i] == 'u' || e[i] == 'U' || e[i] == 'l' || e[i] == 'L')) ++i;
                return {v};
            }
            if (isIdent(e[i])) {
                size_t b = i;
                // Scope marks, dots and arrows join into one name, so p->id is looked up whole. A
                // minus is taken in only before '>', so "a-b" remains a subtraction.
                while (i < e.size() && (isIdent(e[i]) || e[i] == ':' || e[i] == '.' ||
                                        (e[i] == '-' && i + 1 < e.size() && e[i + 1] == '>') ||
                                        (e[i] == '>' && i > 0 && e[i - 1] == '-'))) ++i;
                const std::string name = e.substr(b, i - b);
                skip();
                if (name == "static_cast" && i < e.size() && e[i] == '<') {
                    const size_t gt = e.find('>', i);
                    if (gt == std::string::npos) {
                        error = "a cast the scanner cannot read";
                        return {};
                    }
                    // Only the type is skipped here; the parenthesised operand that follows is
                    // read as the next term.
                    i = gt + 1;
                    return term();
                }
                if (i < e.size() && e[i] == '(') {
                    const size_t close = matchForward(e, i);
                    if (close == std::string::npos) {
                        error = "unbalanced parentheses";
                        return {};
                    }
                    const std::vector<std::string> args = splitArgs(e.substr(i + 1, close - i - 1));
                    i = close + 1;
                    std::string simple = name;
                    const size_t q = simple.rfind("::");
                    if (q != std::string::npos) simple = simple.substr(q + 2);
                    return inlineCall(simple, args, f, pos, env, depth, error);
                }
                return resolveName(name, f, pos, env, depth, error);
            }
            error = "`" + e.substr(i) + "` is an expression the scanner cannot read";
            return {};
        };
        sum = [&]() -> Values {
            // Terms are applied as they come, so 10 - 3 + 1 is 7 and then 8.
            Values v = term();
            for (;;) {
                if (!error.empty()) return {};
                skip();
                if (i >= e.size()) return v;
                if (e[i] == '+' || e[i] == '-') {
                    const bool plus = e[i] == '+';
                    ++i;
                    Values w = term();
                    v = combine(v, w, plus);
                    continue;
                }
                // Any other operator fails the whole expression: "A * 2" gives an error and not
                // the value of A.
                error = "`" + squash(e) + "` is an expression the scanner cannot read";
                return {};
            }
        };
        Values v = sum();
        if (!error.empty()) return {};
        return v;
    }

    std::vector<Code> m_files;
    std::map<std::string, std::vector<Def> > m_consts;
    std::vector<AggregateField> m_aggregates;
    // Results of callers by function, parameter index and file, kept for the scanner's lifetime
    // because a helper may be reached from many sites.
    std::map<std::string, std::pair<Values, std::string> > m_callers;
};

}  // namespace

ScanResult ScanRequestIds(const std::vector<SourceFile>& files, const std::set<std::string>& framers,
                          const std::vector<AggregateField>& aggregates)
{
    // Each call builds its own scanner, so no constants or cached results carry over from one set
    // of files to another.
    Scanner scanner(files, aggregates);
    return scanner.run(framers);
}

}  // namespace zrscan
