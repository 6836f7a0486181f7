#ifndef ZR_TEST_REQUEST_ID_SCANNER_H
#define ZR_TEST_REQUEST_ID_SCANNER_H

// Finds every game-server request id the client's sources can send, by
// reading the sources: each place that frames a request (SocketRequest::begin,
// sendEmpty, ZR_SendRequest, or a frame header written by hand: WriteBegin,
// WriteUINT8(0), WriteUINT16(id)) and the values its id expression takes.
// Ids are resolved through numbers, named constants (enum members, const and
// constexpr definitions, #define), sums and differences, casts, small inline
// functions returning an expression, local and member variables set from an
// expression, and parameters, whose values are those every caller passes.
// An expression it cannot resolve is an error naming the place.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zrscan {

struct SourceFile {
    std::string path;  // as shown in messages
    std::string text;
};

// A struct field whose value comes from aggregate initialisers: `access`
// (the expression as written, e.g. "m_kind.idOffset") takes the field at
// `field` (0-based) of every `TYPE NAME = { ... }` initialiser of `type`.
struct AggregateField {
    std::string access;
    std::string type;
    int field = 0;
};

struct ScanResult {
    std::map<long long, std::set<std::string> > ids;  // id -> "file:line" of its framing places
    std::vector<std::string> errors;
    size_t sites = 0;
};

// The text with comments removed and the insides of string and character
// literals blanked; line breaks kept, so that offsets keep their line.
std::string StripCode(const std::string& text);

// Every .h and .cpp file below `root` (paths relative to it, sorted).
std::vector<SourceFile> LoadSources(const std::string& root);

// `framers`: the paths of the files that define the framing calls themselves
// (their id is their own parameter), which are not read for sites.
ScanResult ScanRequestIds(const std::vector<SourceFile>& files, const std::set<std::string>& framers,
                          const std::vector<AggregateField>& aggregates = {});

}  // namespace zrscan

#endif
