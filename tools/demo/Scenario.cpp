/*
 * Reads a demo scenario from JSON, refusing unknown keys and naming the place of a fault, and
 * answers game requests from it. A Message is parsed into fixed payload bytes plus the offsets to
 * fill in when it is sent. Names of state values and lists are gathered as StateRef items, which
 * checkState tests once all parts are read. Responder::answer ties the rest together:
 * State::advance brings recoveries up to date, Scenario::find picks the rule, State::apply makes
 * its changes all together or not at all, and the messages are built last, so they show the new
 * state.
 */
#include "Scenario.h"

#include <json/json.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zrdemo {

namespace {

// Thrown by the parsing functions with the place in the JSON, such as "requests[2].id".
// Scenario::parseFile catches it and puts the file name in front.
struct Failure : std::runtime_error {
    Failure(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// A frame's two length bytes count the whole frame, and 5 of those bytes are its head (see
// frameOf).
const size_t kMaxPayload = 65535 - 5;

// A misspelled key would otherwise be ignored without a word, so each object is checked against
// the keys its reader knows.
void checkKeys(const Json::Value& obj, const std::string& where, const std::vector<std::string>& allowed)
{
    for (const std::string& key : obj.getMemberNames()) {
        bool known = false;
        for (const std::string& a : allowed) known = known || a == key;
        if (!known) throw Failure(where, "unknown key \"" + key + "\"");
    }
}

// Refuses true and false, negative numbers and fractions. A missing key reads as null, which is
// not numeric, so it fails here as well and needs no check of its own.
unsigned long long unsignedValue(const Json::Value& v, const std::string& where, unsigned long long max)
{
    if (v.isBool() || !v.isNumeric() || !v.isUInt64() || v.asUInt64() > max)
        throw Failure(where, "expected a whole number from 0 to " + std::to_string(max));
    return v.asUInt64();
}

unsigned short idValue(const Json::Value& v, const std::string& where)
{
    return (unsigned short)unsignedValue(v, where, 65535);
}

// Writes the highest byte first: 258 in width 2 gives 1, 2. Bits above the width are lost, so
// callers keep the value in range. Width 0 writes nothing, which is how a list with "count":
// "none" goes out without a count.
void putBig(Bytes& out, unsigned long long value, int width)
{
    for (int i = width - 1; i >= 0; --i) out.push_back((unsigned char)(value >> (8 * i)));
}

Bytes hexValue(const Json::Value& v, const std::string& where)
{
    if (!v.isString()) throw Failure(where, "expected hex text");
    Bytes out;
    if (!ParseHex(v.asString(), out)) throw Failure(where, "not hex bytes (two digits per byte)");
    return out;
}

const long long kMaxStep = 9007199254740991LL;  // 2^53 - 1, exact in JSON numbers

std::string nameValue(const Json::Value& v, const std::string& where)
{
    if (!v.isString() || v.asString().empty()) throw Failure(where, "expected the name of a state value");
    return v.asString();
}

// Where an operand stands: a message's list (which may name the record of
// the `each` that writes it) or a request's change (which may read the
// request's payload and look records up).
enum OperandPlace { InList, InChange };

// Declared ahead because the two call each other: a condition compares with an operand, and a
// look-up operand has conditions of its own.
std::vector<Condition> conditionsValue(const Json::Value& v, const std::string& where, OperandPlace place,
                                       std::vector<StateRef>& refs);

// Only the range is checked here. Whether a record has that many fields shows when the field is
// used, where fieldSpan fails for an index beyond the layout.
size_t fieldIndex(const Json::Value& v, const std::string& where)
{
    return (size_t)unsignedValue(v, where, 255);
}

// Turns one JSON value into the place a number comes from: a plain number, a state value's name,
// or an object whose keys tell the kind. `place` limits the kinds, since a message's list has no
// request payload to read and a change has no outer record. Each name used is added to `refs`, so
// that checkState can refuse one the state does not have.
Operand operandValue(const Json::Value& v, const std::string& where, OperandPlace place, std::vector<StateRef>& refs)
{
    Operand o;
    if (v.isString()) {
        o.kind = Operand::Value;
        o.value = nameValue(v, where);
        refs.push_back({o.value, where, false});
        return o;
    }
    if (!v.isObject()) {
        o.number = unsignedValue(v, where, ~0ull);
        return o;
    }
    if (v.isMember("name")) {
        // A value whose name ends in a number known only as the request comes.
        checkKeys(v, where, {"name", "key", "comment"});
        if (!v.isMember("key")) throw Failure(where, "a keyed value needs \"key\"");
        o.kind = Operand::Keyed;
        o.value = nameValue(v["name"], where + ".name");
        // The last flag marks a prefix: the full name is known only when the key is read, so
        // checkState looks for a value that begins with this text.
        refs.push_back({o.value, where + ".name", false, false, true});
        const Json::Value& key = v["key"];
        const std::string kat = where + ".key";
        Operand k;
        // A key read from the payload must give its own width, as there is no target field to take
        // it from.
        if (place == InChange && key.isObject() && key.isMember("at")) {
            checkKeys(key, kat, {"at", "width", "comment"});
            k.kind = Operand::Payload;
            k.at = (size_t)unsignedValue(key["at"], kat + ".at", kMaxPayload);
            k.width = (int)unsignedValue(key["width"], kat + ".width", 8);
            if (k.width != 1 && k.width != 2 && k.width != 4 && k.width != 8)
                throw Failure(kat + ".width", "expected 1, 2, 4 or 8");
        } else {
            k = operandValue(key, kat, place, refs);
            // Keys do not nest: a keyed value's key may be a number, a state value, a look-up or a
            // field, but not another keyed value.
            if (k.kind == Operand::Keyed) throw Failure(kat, "a key is no keyed value");
        }
        o.key = std::make_shared<Operand>(k);
        return o;
    }
    if (place == InChange && v.isMember("at")) {
        checkKeys(v, where, {"at", "comment"});
        // The width stays unset here. eachValue fills it in from the number it writes, and
        // elsewhere State::operand uses the width of the field being compared or written.
        o.kind = Operand::Payload;
        o.at = (size_t)unsignedValue(v["at"], where + ".at", kMaxPayload);
    } else if (place == InChange && v.isMember("list")) {
        checkKeys(v, where, {"list", "where", "field", "comment"});
        if (!v.isMember("field")) throw Failure(where, "a look-up needs \"field\"");
        o.kind = Operand::Lookup;
        o.list = nameValue(v["list"], where + ".list");
        refs.push_back({o.list, where + ".list", false, true});
        o.field = fieldIndex(v["field"], where + ".field");
        // Without "where" every record meets the look-up, so the first of the list is taken.
        if (v.isMember("where")) o.where = conditionsValue(v["where"], where + ".where", InChange, refs);
    } else if (place == InList && v.isMember("rose")) {
        // Gives 1 when the record named by this key rose a level with the current request, else 0;
        // State::raiseListLevels notes the records that did.
        checkKeys(v, where, {"rose", "field", "comment"});
        if (!v.isMember("field")) throw Failure(where, "a level risen needs \"field\", the record's key");
        o.kind = Operand::Rose;
        o.list = nameValue(v["rose"], where + ".rose");
        refs.push_back({o.list, where + ".rose", false, true});
        o.field = fieldIndex(v["field"], where + ".field");
    } else if (place == InList && v.isMember("field")) {
        checkKeys(v, where, {"field", "comment"});
        o.kind = Operand::Outer;
        o.field = fieldIndex(v["field"], where + ".field");
    } else {
        throw Failure(where, place == InChange
                                 ? "expected a whole number, a state value, {\"at\": N}, {\"list\": ..., \"where\": ..., \"field\": N} or {\"name\": ..., \"key\": ...}"
                                 : "expected a whole number, a state value, {\"field\": N} or {\"name\": ..., \"key\": ...}");
    }
    return o;
}

// All conditions of the list must hold for a record to be chosen, and an empty list chooses every
// record (see State::meets).
std::vector<Condition> conditionsValue(const Json::Value& v, const std::string& where, OperandPlace place,
                                       std::vector<StateRef>& refs)
{
    if (!v.isArray()) throw Failure(where, "expected a list of conditions {\"field\": N, \"is\"|\"not\": value}");
    std::vector<Condition> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json::Value& c = v[i];
        // Equal answers mean both or neither of "is" and "not" are present, and both cases are
        // refused.
        if (!c.isObject() || !c.isMember("field") || c.isMember("is") == c.isMember("not"))
            throw Failure(at, "expected {\"field\": N, \"is\"|\"not\": value}");
        checkKeys(c, at, {"field", "is", "not", "comment"});
        Condition cond;
        cond.field = fieldIndex(c["field"], at + ".field");
        cond.equal = c.isMember("is");
        const char* key = cond.equal ? "is" : "not";
        cond.value = operandValue(c[key], at + "." + key, place, refs);
        out.push_back(cond);
    }
    return out;
}

// Returns 0 for a type that is no number, so callers use the width as the test for a number field
// too.
int typeWidth(const std::string& type)
{
    return type == "u8" ? 1 : type == "u16" ? 2 : type == "u32" ? 4 : type == "u64" ? 8 : 0;
}

ListField listFieldValue(const Json::Value& f, const std::string& at, std::vector<StateRef>& refs);

// A record layout: {"field": N} copies a field of the record, {"u8": value}
// (to "u64") writes a number, {"list": ...} (in a message) the records of a list.
std::vector<EachField> eachValue(const Json::Value& v, const std::string& where, OperandPlace place,
                                 std::vector<StateRef>& refs)
{
    if (!v.isArray() || v.empty()) throw Failure(where, "expected a list of fields");
    std::vector<EachField> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json::Value& f = v[i];
        if (!f.isObject()) throw Failure(at, "expected {\"field\": N}, {\"u8\": value} or {\"list\": ...}");
        EachField e;
        // In a change, "list" is not taken here; it falls through to the last branch, where it has
        // no width and is refused.
        if (f.isMember("list") && place == InList) {
            e.kind = EachField::List;
            e.list = std::make_shared<ListField>(listFieldValue(f, at, refs));
        } else if (f.isMember("field")) {
            checkKeys(f, at, {"field", "comment"});
            e.field = fieldIndex(f["field"], at + ".field");
        } else {
            std::string type;
            for (const std::string& key : f.getMemberNames())
                if (key != "comment" && key != "plus") type = key;
            e.kind = EachField::Number;
            e.width = typeWidth(type);
            // The loop above keeps one type key. The size check proves it was the only one: {"u8":
            // 1, "u16": 2} has size 2 where 1 is expected, and fails.
            if (!e.width || f.size() != 1u + f.isMember("comment") + f.isMember("plus"))
                throw Failure(at, "expected {\"field\": N}, {\"u8\"|\"u16\"|\"u32\"|\"u64\": value}" +
                                      std::string(place == InList ? " or {\"list\": ...}" : ""));
            e.value = operandValue(f[type], at + "." + type, place, refs);
            // A payload number inside a record is read with the width it is written with: {"u32":
            // {"at": 4}} reads bytes 4 to 7.
            if (e.value.kind == Operand::Payload) e.value.width = e.width;
            if (f.isMember("plus")) {
                const Json::Value& plus = f["plus"];
                if (plus.isBool() || !plus.isInt64() || plus.asInt64() < -kMaxStep || plus.asInt64() > kMaxStep)
                    throw Failure(at + ".plus", "expected a whole number from -9007199254740991 to 9007199254740991");
                e.plus = (long long)plus.asInt64();
            }
        }
        out.push_back(e);
    }
    return out;
}

// Parses a list written into a message or into a record of another list. Without "count" the
// number of records goes out as a u16. "none" gives width 0, and any other unknown text or type
// gives -1 and is refused.
ListField listFieldValue(const Json::Value& f, const std::string& at, std::vector<StateRef>& refs)
{
    checkKeys(f, at, {"list", "count", "where", "each", "comment"});
    ListField field;
    field.list = nameValue(f["list"], at + ".list");
    refs.push_back({field.list, at + ".list", false, true});
    const Json::Value& count = f["count"];
    const std::string width = count.isString() ? count.asString() : count.isNull() ? "u16" : "";
    field.countWidth = width == "u8" ? 1 : width == "u16" ? 2 : width == "u32" ? 4 : width == "none" ? 0 : -1;
    if (field.countWidth < 0) throw Failure(at + ".count", "expected \"u8\", \"u16\", \"u32\" or \"none\"");
    if (f.isMember("where")) field.where = conditionsValue(f["where"], at + ".where", InList, refs);
    if (f.isMember("each")) field.each = eachValue(f["each"], at + ".each", InList, refs);
    return field;
}

// Writes the fixed bytes of a message or record and notes what must be filled in at sending.
// `shape` gets one entry for each field: the width of a number, 0 for a text, -1 for a list or
// record. Values known only later reserve zero bytes, so that the offsets of the fields after them
// hold. `inRecord` refuses lists and records inside a record.
void fieldsValue(const Json::Value& fields, const std::string& where, Message& m, std::vector<StateRef>& refs,
                 bool inRecord = false)
{
    if (!fields.isArray()) throw Failure(where, "expected a list of fields");
    Bytes& out = m.payload;
    for (Json::ArrayIndex i = 0; i < fields.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json::Value& f = fields[i];
        const bool isObject = f.isObject();
        if (isObject && (f.isMember("list") || f.isMember("record"))) {
            if (inRecord) throw Failure(at, "a record holds no lists or records");
            ListField field;
            if (f.isMember("list")) {
                field = listFieldValue(f, at, refs);
            } else {
                checkKeys(f, at, {"record", "fields", "comment"});
                field.list = nameValue(f["record"], at + ".record");
                // The list must exist in the state, because the record joins it when the message
                // is sent (see State::send).
                refs.push_back({field.list, at + ".record", false, true});
                if (!f.isMember("fields")) throw Failure(at, "a record needs \"fields\"");
                field.record = std::make_shared<Message>();
                fieldsValue(f["fields"], at + ".fields", *field.record, refs, true);
            }
            // A list adds no fixed bytes, so the field after it has the same offset.
            // State::payload inserts the list at that place when the message is built.
            field.offset = out.size();
            m.lists.push_back(field);
            m.shape.push_back(-1);
            if (i == 0) m.keyWidth = 0;
            continue;
        }
        const unsigned extra =
            isObject ? (unsigned)f.isMember("comment") + f.isMember("from") + f.isMember("at") + f.isMember("plus") +
                           f.isMember("since") + f.isMember("into")
                     : 0;
        // Besides the optional keys counted in `extra` exactly one key may remain, and that one is
        // the field's type.
        if (!isObject || f.size() != extra + 1)
            throw Failure(at, "expected one field: {\"u8\"|\"u16\"|\"u32\"|\"u64\"|\"string\"|\"clock\"|\"next\": value}");
        std::string type;
        for (const std::string& key : f.getMemberNames())
            if (key != "comment" && key != "from" && key != "at" && key != "plus" && key != "since" && key != "into")
                type = key;
        const Json::Value& v = f[type];
        const std::string vat = at + "." + type;
        const int width = typeWidth(type);
        if (f.isMember("plus") && type != "clock" && !(width && v.isString()))
            throw Failure(at + ".plus", "only a clock field or a u8 to u64 field of a state value takes \"plus\"");
        const std::string since = f["since"].isString() ? f["since"].asString() : std::string();
        if (f.isMember("since") && (type != "clock" || (since != "start" && since != "day")))
            throw Failure(at + ".since", "only a clock field takes \"since\", and only \"start\" or \"day\"");
        if (f.isMember("at") && !f.isMember("from")) throw Failure(at + ".at", "needs \"from\"");
        if (f.isMember("from")) {
            // A field taken from an earlier request needs a value of its own to fall back on while
            // that request has not come.
            if ((!width && type != "string") || (width && v.isString()))
                throw Failure(at + ".from", "only a u8, u16, u32, u64 or string field with its own value takes \"from\"");
            EchoField echo;
            echo.offset = out.size();
            echo.width = width;
            echo.request = idValue(f["from"], at + ".from");
            if (f.isMember("at")) echo.at = (size_t)unsignedValue(f["at"], at + ".at", kMaxPayload);
            m.echoes.push_back(echo);
        }
        if (width && v.isString()) {
            StateField field;
            field.offset = out.size();
            field.width = width;
            field.name = nameValue(v, vat);
            // The value's neighbours: the several new records of one answer.
            if (f.isMember("plus")) {
                const Json::Value& plus = f["plus"];
                if (plus.isBool() || !plus.isInt64() || plus.asInt64() < -kMaxStep || plus.asInt64() > kMaxStep)
                    throw Failure(at + ".plus", "expected a whole number from -9007199254740991 to 9007199254740991");
                // For a field that is no clock, `seconds` holds the number to add to the state
                // value: "plus": 1 on a value of 7 sends 8.
                field.seconds = (long long)plus.asInt64();
            }
            m.values.push_back(field);
            refs.push_back({field.name, vat, false});
            putBig(out, 0, width);
        } else if (width) {
            // The limit is the largest number of the width, 65535 for u16. Width 8 is set apart
            // because a shift by 64 bits is undefined.
            putBig(out, unsignedValue(v, vat, width == 8 ? ~0ull : (1ull << (8 * width)) - 1), width);
        } else if (type == "next") {
            StateField field;
            field.offset = out.size();
            field.width = 4;
            field.name = nameValue(v, vat);
            field.next = true;
            m.values.push_back(field);
            // The third item demands a value that recovers, since "next" sends the time of its
            // next recovery.
            refs.push_back({field.name, vat, true});
            putBig(out, 0, 4);
        } else if (type == "clock") {
            if (v.isBool() || !v.isInt64() || v.asInt64() < -86400LL * 365 || v.asInt64() > 86400LL * 365)
                throw Failure(vat, "expected a whole number of seconds from -31536000 to 31536000");
            // A plain clock depends on the time alone and goes to `clocks`, which PayloadAt fills
            // in. With "plus" or "since" it also needs the state, its start or the local day, so
            // it is kept among the values that State::payload fills in.
            if (f.isMember("plus") || f.isMember("since")) {
                StateField field;
                field.offset = out.size();
                field.width = 4;
                field.clock = true;
                field.sinceStart = since == "start";
                field.sinceDay = since == "day";
                field.seconds = (long long)v.asInt64();
                if (f.isMember("plus")) {
                    field.name = nameValue(f["plus"], at + ".plus");
                    refs.push_back({field.name, at + ".plus", false});
                }
                m.values.push_back(field);
            } else {
                m.clocks.push_back(std::make_pair(out.size(), (long long)v.asInt64()));
            }
            putBig(out, 0, 4);
        } else if (type == "string") {
            if (!v.isString()) throw Failure(vat, "expected a text");
            const std::string text = v.asString();
            if (text.size() > 0xFFFF) throw Failure(vat, "longer than 65535 bytes");
            // A text goes out as a two-byte length and its bytes, which is the layout fieldSpan
            // walks over.
            putBig(out, text.size(), 2);
            out.insert(out.end(), text.begin(), text.end());
        } else
            throw Failure(at, "unknown field type \"" + type + "\" (u8, u16, u32, u64, string, clock, next)");
        // The number of bytes the field's own value took. State::payload removes that many when an
        // earlier request's bytes replace it: for the text "ab" it is 4, two for the length and
        // two for the letters.
        if (f.isMember("from")) m.echoes.back().written = out.size() - m.echoes.back().offset;
        const int fieldWidth = type == "string" ? 0 : width ? width : 4;
        if (f.isMember("into")) {
            if (!width) throw Failure(at + ".into", "only a u8 to u64 field takes \"into\"");
            // The field was just written, so it starts `width` bytes before the end.
            m.into.push_back({fieldIndex(f["into"], at + ".into"), out.size() - (size_t)width, width});
        }
        m.shape.push_back(fieldWidth);
        // The first field is a record's key, and its width is all the bytes written so far.
        if (i == 0) m.keyWidth = out.size();
    }
}

// Parses one message. Its payload comes from "hex", from "fields" or, with one frame for each
// record, from "per"; with none of them it stays empty.
Message messageValue(const Json::Value& v, const std::string& where, std::vector<StateRef>& refs)
{
    if (!v.isObject()) throw Failure(where, "expected a message {\"id\": ..., \"hex\" or \"fields\": ...}");
    checkKeys(v, where, {"id", "hex", "fields", "update", "per", "while", "unless", "comment"});
    if (!v.isMember("id")) throw Failure(where, "missing \"id\"");
    if (v.isMember("per") && (v.isMember("hex") || v.isMember("fields") || v.isMember("update")))
        throw Failure(where, "a message sent per record takes its payload from \"per\" alone");
    if (v.isMember("hex") && v.isMember("fields")) throw Failure(where, "both \"hex\" and \"fields\"; give one");
    Message m;
    m.id = idValue(v["id"], where + ".id");
    if (v.isMember("hex")) m.payload = hexValue(v["hex"], where + ".hex");
    if (v.isMember("fields")) fieldsValue(v["fields"], where + ".fields", m, refs);
    if (v.isMember("per")) {
        const Json::Value& per = v["per"];
        if (!per.isObject() || !per.isMember("list") || per.isMember("count"))
            throw Failure(where + ".per", "expected {\"list\": NAME, \"where\": [...], \"each\": [...]}");
        m.per = std::make_shared<ListField>(listFieldValue(per, where + ".per", refs));
        // Each record is a whole payload here, so no count goes before it, whatever the default
        // gave.
        m.per->countWidth = 0;
    }
    if (v.isMember("update")) {
        m.update = nameValue(v["update"], where + ".update");
        refs.push_back({m.update, where + ".update", false, true});
        // A message with "update" changes the listed record that its first field names. All its
        // fields must be numbers because their offsets have to stay fixed: a text or a list could
        // move the bytes that "into" reads.
        bool numbers = m.keyWidth > 0;
        for (int w : m.shape) numbers = numbers && w > 0;
        if (!numbers || m.into.empty())
            throw Failure(where + ".update", "needs number fields only, the first the record's key, and some with \"into\"");
    } else if (!m.into.empty()) {
        throw Failure(where, "\"into\" needs the message's \"update\"");
    }
    if (v.isMember("while")) {
        m.whileValue = nameValue(v["while"], where + ".while");
        refs.push_back({m.whileValue, where + ".while", false});
    }
    if (v.isMember("unless")) {
        m.unlessValue = nameValue(v["unless"], where + ".unless");
        refs.push_back({m.unlessValue, where + ".unless", false});
    }
    // Covers the fixed bytes only. Lists are cut to the room that is left when the message is
    // built.
    if (m.payload.size() > kMaxPayload) throw Failure(where, "payload longer than a frame can hold (65530 bytes)");
    return m;
}

std::vector<Message> messagesValue(const Json::Value& v, const std::string& where, std::vector<StateRef>& refs)
{
    if (!v.isArray()) throw Failure(where, "expected a list of messages");
    std::vector<Message> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i)
        out.push_back(messageValue(v[i], where + "[" + std::to_string(i) + "]", refs));
    return out;
}

// The signed partner of unsignedValue, for steps that may lower a value.
long long stepValue(const Json::Value& v, const std::string& where)
{
    if (v.isBool() || !v.isInt64() || v.asInt64() < -kMaxStep || v.asInt64() > kMaxStep)
        throw Failure(where, "expected a whole number from -9007199254740991 to 9007199254740991");
    return v.asInt64();
}

// The value a change names: a state value's name, or a keyed value
// {"name": ..., "key": ...} whose key goes to `key`.
std::string changeName(const Json::Value& v, const std::string& where, std::vector<StateRef>& refs,
                       std::shared_ptr<Operand>& key)
{
    if (!v.isObject()) {
        const std::string name = nameValue(v, where);
        refs.push_back({name, where, false});
        return name;
    }
    if (!v.isMember("name")) throw Failure(where, "expected the name of a state value or {\"name\": ..., \"key\": ...}");
    // operandValue checks the keys and notes the name as a prefix; only the prefix and its key are
    // kept from the result.
    const Operand o = operandValue(v, where, InChange, refs);
    key = o.key;
    return o.value;
}

// Parses the changes a request makes. The keys of each entry choose its kind: "update" or "move"
// for listed records, "drop" to remove records, "daytime" for a time window, and "set" or "add"
// for a state value. Each kind has its own list of allowed keys, so a key of one kind is refused
// in another. The order is kept, since State::apply works through them one by one.
std::vector<Change> changesValue(const Json::Value& v, const std::string& where, std::vector<StateRef>& refs)
{
    if (!v.isArray()) throw Failure(where, "expected a list of changes");
    std::vector<Change> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json::Value& c = v[i];
        if (!c.isObject()) throw Failure(at, "expected a change {\"value\": ..., \"add\": ...}");
        if (c.isMember("update") || c.isMember("move")) {
            const bool move = c.isMember("move");
            Change change;
            if (move) {
                checkKeys(c, at, {"move", "to", "where", "each", "comment"});
                if (!c.isMember("to") || !c.isMember("each")) throw Failure(at, "a move needs \"to\" and \"each\"");
                change.update = nameValue(c["move"], at + ".move");
                change.moveTo = nameValue(c["to"], at + ".to");
                refs.push_back({change.update, at + ".move", false, true});
                refs.push_back({change.moveTo, at + ".to", false, true});
                change.each = eachValue(c["each"], at + ".each", InChange, refs);
            } else {
                checkKeys(c, at, {"update", "where", "set", "comment"});
                change.update = nameValue(c["update"], at + ".update");
                refs.push_back({change.update, at + ".update", false, true});
                const Json::Value& set = c["set"];
                if (!set.isArray() || set.empty())
                    throw Failure(at + ".set", "expected a list of {\"field\": N, \"to\"|\"add\": value}");
                for (Json::ArrayIndex k = 0; k < set.size(); ++k) {
                    const std::string sat = at + ".set[" + std::to_string(k) + "]";
                    if (!set[k].isObject() || !set[k].isMember("field") || set[k].isMember("to") == set[k].isMember("add"))
                        throw Failure(sat, "expected {\"field\": N, \"to\"|\"add\": value}");
                    checkKeys(set[k], sat, {"field", "to", "add", "comment"});
                    const char* key = set[k].isMember("to") ? "to" : "add";
                    change.sets.push_back(std::make_pair(fieldIndex(set[k]["field"], sat + ".field"),
                                                        operandValue(set[k][key], sat + "." + key, InChange, refs)));
                    // Runs in step with `sets`: entry k tells whether set k adds to the field or
                    // replaces it.
                    change.setAdds.push_back(set[k].isMember("add"));
                }
            }
            if (c.isMember("where")) change.where = conditionsValue(c["where"], at + ".where", InChange, refs);
            out.push_back(change);
            continue;
        }
        if (c.isMember("drop")) {
            checkKeys(c, at, {"drop", "key", "at", "width", "count", "comment"});
            Change change;
            change.drop = nameValue(c["drop"], at + ".drop");
            refs.push_back({change.drop, at + ".drop", false, true});
            // A drop takes its key either from the scenario or from the payload, so exactly one of
            // the two must be given.
            if (c.isMember("key") == c.isMember("at")) throw Failure(at, "a drop needs \"key\" or \"at\" and \"width\"");
            if (c.isMember("key")) {
                if (c.isMember("width") || c.isMember("count")) throw Failure(at, "\"key\" takes no \"width\" or \"count\"");
                change.keyGiven = true;
                change.key = unsignedValue(c["key"], at + ".key", ~0ull);
            } else {
                // `timesAt` is shared with the "times" of an addition; for a drop it is where the
                // keys, or the count before them, start in the payload.
                change.timesAt = (long long)unsignedValue(c["at"], at + ".at", kMaxPayload);
                change.dropWidth = (int)unsignedValue(c["width"], at + ".width", 8);
                if (change.dropWidth != 1 && change.dropWidth != 2 && change.dropWidth != 4 && change.dropWidth != 8)
                    throw Failure(at + ".width", "expected 1, 2, 4 or 8");
                if (c.isMember("count")) {
                    change.dropCount = (int)unsignedValue(c["count"], at + ".count", 4);
                    if (change.dropCount != 1 && change.dropCount != 2 && change.dropCount != 4)
                        throw Failure(at + ".count", "expected 1, 2 or 4");
                }
            }
            out.push_back(change);
            continue;
        }
        if (c.isMember("daytime")) {
            checkKeys(c, at, {"daytime", "refused", "comment"});
            const Json::Value& d = c["daytime"];
            const std::string dat = at + ".daytime";
            if (!d.isArray() || d.size() != 2) throw Failure(dat, "expected [from, to], seconds after local midnight");
            Change change;
            change.daytime = true;
            change.from = (long long)unsignedValue(d[0], dat + "[0]", 86400);
            change.to = (long long)unsignedValue(d[1], dat + "[1]", 86400);
            // The window includes `from` and ends before `to`. It lies within one day: 79200 to
            // 86400 is 22:00 to midnight, and a window across midnight is refused.
            if (change.from >= change.to) throw Failure(dat, "expected from before to");
            if (c.isMember("refused")) change.refused = messagesValue(c["refused"], at + ".refused", refs);
            out.push_back(change);
            continue;
        }
        if (c.isMember("set")) {
            // A value written whatever it was (what a dungeon pays, which the shared reply reads).
            checkKeys(c, at, {"value", "set", "by", "unless", "comment"});
            if (!c.isMember("value")) throw Failure(at, "needs \"value\" and \"set\"");
        } else {
            checkKeys(c, at, {"value", "add", "by", "unless", "since", "times", "max", "refused", "comment"});
            if (!c.isMember("value") || !c.isMember("add")) throw Failure(at, "needs \"value\" and \"add\"");
        }
        Change change;
        change.value = changeName(c["value"], at + ".value", refs, change.valueKey);
        if (c.isMember("unless")) {
            change.unless = nameValue(c["unless"], at + ".unless");
            refs.push_back({change.unless, at + ".unless", false});
        }
        change.set = c.isMember("set");
        const std::string key = change.set ? "set" : "add";
        const Json::Value& add = c[key];
        if (change.set && add.isString()) {
            // Another value as it stood before the request.
            if (c.isMember("by")) throw Failure(at + ".by", "a value's name in \"set\" takes no \"by\"");
            change.setFrom = nameValue(add, at + ".set");
            refs.push_back({change.setFrom, at + ".set", false});
            // Only a filler, since apply takes the amount from `setFrom` when that is named.
            change.add.push_back(0);
            out.push_back(change);
            continue;
        }
        // A value set outright must not be negative, while an addition may be, so the two go
        // through different checks.
        auto step = [&](const Json::Value& n, const std::string& where) {
            if (change.set) return (long long)unsignedValue(n, where, (unsigned long long)kMaxStep);
            return stepValue(n, where);
        };
        if (add.isArray()) {
            if (add.empty()) throw Failure(at + "." + key, "expected at least one step");
            // The value named by "by" picks the step: with [10, 20, 30] a value of 0 adds 10, 1
            // adds 20, and 2 or more adds 30.
            if (!c.isMember("by")) throw Failure(at, "a list of steps needs \"by\"");
            for (Json::ArrayIndex k = 0; k < add.size(); ++k)
                change.add.push_back(step(add[k], at + "." + key + "[" + std::to_string(k) + "]"));
        } else {
            change.add.push_back(step(add, at + "." + key));
        }
        if (c.isMember("by")) {
            if (!add.isArray()) throw Failure(at + ".by", "needs a list of steps in \"" + key + "\"");
            change.by = changeName(c["by"], at + ".by", refs, change.byKey);
        }
        if (c.isMember("times")) {
            const Json::Value& t = c["times"];
            const std::string tat = at + ".times";
            if (!t.isObject() || !t.isMember("at") || !t.isMember("width"))
                throw Failure(tat, "expected {\"at\": byte offset, \"width\": 1, 2 or 4}");
            checkKeys(t, tat, {"at", "width", "comment"});
            const Json::Value& tAt = t["at"];
            // A negative offset counts from the end of the payload, which reaches a number that
            // follows a part of varying length.
            if (tAt.isBool() || !tAt.isInt64() || tAt.asInt64() < -(long long)kMaxPayload || tAt.asInt64() > (long long)kMaxPayload)
                throw Failure(tat + ".at", "expected a byte offset from -65530 to 65530 (negative: from the payload's end)");
            change.timesAt = (long long)tAt.asInt64();
            change.timesWidth = (int)unsignedValue(t["width"], tat + ".width", 4);
            if (change.timesWidth != 1 && change.timesWidth != 2 && change.timesWidth != 4)
                throw Failure(tat + ".width", "expected 1, 2 or 4");
        }
        if (c.isMember("since")) {
            if (!c["since"].isString() || c["since"].asString() != "start")
                throw Failure(at + ".since", "expected \"start\"");
            change.sinceStart = true;
        }
        if (c.isMember("max")) {
            change.hasMax = true;
            change.max = unsignedValue(c["max"], at + ".max", (unsigned long long)kMaxStep);
        }
        // These messages answer the request when this very change is the one that fails.
        if (c.isMember("refused")) change.refused = messagesValue(c["refused"], at + ".refused", refs);
        out.push_back(change);
    }
    return out;
}

// The replies, pushes and changes of an entry or of its `otherwise`.
void outcomeValue(const Json::Value& r, const std::string& at, Outcome& out, std::vector<StateRef>& refs, int depth)
{
    if (r.isMember("before")) out.before = messagesValue(r["before"], at + ".before", refs);
    if (r.isMember("replies")) out.replies = messagesValue(r["replies"], at + ".replies", refs);
    if (r.isMember("pushes")) out.pushes = messagesValue(r["pushes"], at + ".pushes", refs);
    if (r.isMember("change")) out.changes = changesValue(r["change"], at + ".change", refs);
    if (r.isMember("otherwise")) {
        const std::string oat = at + ".otherwise";
        const Json::Value& o = r["otherwise"];
        if (!o.isObject()) throw Failure(oat, "expected an answer {\"change\", \"replies\", \"pushes\"}");
        checkKeys(o, oat, {"before", "replies", "pushes", "change", "otherwise", "comment"});
        // Bounds the recursion, as each `otherwise` may hold another one.
        if (depth >= 8) throw Failure(oat, "nested too deep");
        // What it leaves out, it answers as the entry does; so does an
        // `otherwise` of its own, however deep.
        out.otherwise = std::make_shared<Outcome>();
        // Copied before the nested parse, which then replaces just the parts it gives. The changes
        // are not copied: an `otherwise` without "change" changes nothing, and so it cannot fail.
        out.otherwise->before = out.before;
        out.otherwise->replies = out.replies;
        out.otherwise->pushes = out.pushes;
        outcomeValue(o, oat, *out.otherwise, refs, depth + 1);
    }
}

// A whole number of an XML attribute, or false.
bool xmlNumber(xmlNode* node, const char* attribute, unsigned long long& out)
{
    xmlChar* text = xmlGetProp(node, (const xmlChar*)attribute);
    if (!text) return false;
    const std::string digits((const char*)text);
    xmlFree(text);
    // At most 15 digits, so std::stoull cannot overflow and the number stays below 2^53.
    if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoull(digits);
    return true;
}

// The "level" elements of a level table, each with its "value" and "exp".
std::vector<std::pair<unsigned long long, unsigned long long> > levelTable(const std::string& path, const std::string& where)
{
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) throw Failure(where, path + ": cannot read it as XML");
    std::vector<std::pair<unsigned long long, unsigned long long> > out;
    // A fault is kept as text instead of being thrown inside the loop, because the document must
    // be freed first.
    std::string fault;
    xmlNode* root = xmlDocGetRootElement(doc);
    for (xmlNode* n = root ? root->children : nullptr; n && fault.empty(); n = n->next) {
        if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, (const xmlChar*)"level") != 0) continue;
        unsigned long long level = 0, exp = 0;
        if (!xmlNumber(n, "value", level) || !xmlNumber(n, "exp", exp))
            fault = path + ": level element " + std::to_string(out.size() + 1) + " without a whole \"value\" and \"exp\"";
        // The rows stay in the order of the file. raiseLevel and raiseListLevels take the first
        // row whose "exp" lies beyond the experience, so the table must rise from row to row.
        out.push_back(std::make_pair(level, exp));
    }
    xmlFreeDoc(doc);
    if (fault.empty() && out.empty()) fault = path + ": no level elements";
    if (!fault.empty()) throw Failure(where, fault);
    return out;
}

// Names the state values that hold the level and the experience, and loads the table that links
// them. A table name starting with "/" is used as it is; any other is looked for in the folder of
// the scenario file.
Levels levelsValue(const Json::Value& v, const std::string& folder, std::vector<StateRef>& refs)
{
    const std::string where = "state.levels";
    if (!v.isObject()) throw Failure(where, "expected an object {\"value\", \"exp\", \"table\", \"pushes\"}");
    checkKeys(v, where, {"value", "exp", "table", "pushes", "comment"});
    if (!v.isMember("value") || !v.isMember("exp") || !v.isMember("table"))
        throw Failure(where, "needs \"value\", \"exp\" and \"table\"");
    Levels out;
    out.present = true;
    out.value = nameValue(v["value"], where + ".value");
    out.exp = nameValue(v["exp"], where + ".exp");
    refs.push_back({out.value, where + ".value", false});
    refs.push_back({out.exp, where + ".exp", false});
    const Json::Value& table = v["table"];
    if (!table.isString() || table.asString().empty()) throw Failure(where + ".table", "expected a file name");
    const std::string name = table.asString();
    out.table = levelTable(name[0] == '/' ? name : folder + name, where + ".table");
    if (v.isMember("pushes")) out.pushes = messagesValue(v["pushes"], where + ".pushes", refs);
    return out;
}

// Declared ahead for the state parser; the definitions stand in the second unnamed namespace
// further down.
std::string readText(const std::string& path, std::string& text);
std::string folderOf(const std::string& path);
std::string includeName(const Json::Value& v, const std::string& where);
// Also ends a circle of files that include or build on each other.
const int kMostIncludeDepth = 8;

// Strict mode refuses comments and repeated keys, so remarks in a scenario go into "comment" keys,
// which the readers allow.
bool parseJson(const std::string& text, Json::Value& root, std::string& errors)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
}

StateDefinition stateValue(const Json::Value& v, const std::string& folder, int depth = 0);

// The state part of the scenario file `path`, for a state built on it.
StateDefinition baseState(const std::string& path, int depth, const std::string& where)
{
    // Counts the files below the first one: depth 7 is still read, and a base beyond it is
    // refused.
    if (depth + 1 >= kMostIncludeDepth) throw Failure(where, "states build on each other too deep");
    std::string text, errors;
    std::string fault = readText(path, text);
    if (!fault.empty()) throw Failure(where, fault);
    Json::Value root;
    if (!parseJson(text, root, errors)) throw Failure(where, path + ": not valid JSON:\n" + errors);
    if (!root.isObject() || !root.isMember("state")) throw Failure(where, path + ": no \"state\" part");
    // A fault inside the base is thrown again with the base's path in front, so the message leads
    // through each file on the way.
    try {
        return stateValue(root["state"], folderOf(path), depth + 1);
    } catch (const Failure& failure) {
        throw Failure(where, path + ": " + failure.what());
    }
}

// A record of a state list: its fields, or {"fields": [...], "while": NAME}.
ListRecord listRecord(const Json::Value& v, const std::string& at, std::vector<StateRef>& refs)
{
    ListRecord record;
    // Points at the list of fields in either form, so that both are parsed by the one call below.
    const Json::Value* fields = &v;
    if (v.isObject()) {
        checkKeys(v, at, {"fields", "while", "comment"});
        if (!v.isMember("fields")) throw Failure(at, "a record needs \"fields\"");
        fields = &v["fields"];
        if (v.isMember("while")) {
            record.whileValue = nameValue(v["while"], at + ".while");
            refs.push_back({record.whileValue, at + ".while", false});
        }
    }
    fieldsValue(*fields, v.isObject() ? at + ".fields" : at, record.fields, refs, true);
    return record;
}

// Builds the starting state. With "base" the other file's state is read first and this file's
// parts are laid over it: values and daily values one name at a time, a list whole under its name,
// and "recover", "levels" and "list_levels" each as a whole. The order matters, as recoveries are
// checked against the values read before them.
StateDefinition stateValue(const Json::Value& v, const std::string& folder, int depth)
{
    const std::string where = "state";
    if (!v.isObject()) throw Failure(where, "expected an object {\"values\": {...}, \"recover\": [...]}");
    checkKeys(v, where, {"base", "values", "daily", "lists", "recover", "levels", "list_levels", "comment"});
    StateDefinition out;
    if (v.isMember("base")) out = baseState(folder + includeName(v["base"], where + ".base"), depth, where + ".base");
    out.present = true;
    const Json::Value& values = v["values"];
    // "values" may be left out only when a base has already given some.
    if (!values.isObject() && !(out.values.size() && values.isNull()))
        throw Failure(where + ".values", "expected an object of named numbers");
    for (const std::string& name : values.getMemberNames()) {
        if (name.empty()) throw Failure(where + ".values", "a value without a name");
        out.values[name] = unsignedValue(values[name], where + ".values." + name, (unsigned long long)kMaxStep);
        // A value that is daily in the base stays daily, and its new number is also the one it
        // returns to each day.
        if (out.daily.count(name)) out.daily[name] = out.values[name];
    }
    const Json::Value& daily = v["daily"];
    if (!daily.isNull() && !daily.isObject()) throw Failure(where + ".daily", "expected an object of named numbers");
    for (const std::string& name : daily.getMemberNames()) {
        if (name == "comment") continue;
        if (name.empty()) throw Failure(where + ".daily", "a value without a name");
        // A daily value is an ordinary value as well; the copy in `daily` is what State::advance
        // puts back when the local day changes.
        out.values[name] = out.daily[name] =
            unsignedValue(daily[name], where + ".daily." + name, (unsigned long long)kMaxStep);
    }
    const Json::Value& lists = v["lists"];
    if (!lists.isNull() && !lists.isObject()) throw Failure(where + ".lists", "expected an object of named lists");
    for (const std::string& name : lists.getMemberNames()) {
        if (name == "comment") continue;
        const std::string at = where + ".lists." + name;
        if (name.empty()) throw Failure(where + ".lists", "a list without a name");
        if (!lists[name].isArray()) throw Failure(at, "expected a list of records");
        std::vector<ListRecord>& records = out.lists[name];
        // The records of the base under this name are dropped, so a list is replaced and not
        // extended.
        records.clear();
        for (Json::ArrayIndex i = 0; i < lists[name].size(); ++i)
            records.push_back(listRecord(lists[name][i], at + "[" + std::to_string(i) + "]", out.refs));
    }
    const Json::Value& recover = v["recover"];
    if (!recover.isNull() && !recover.isArray()) throw Failure(where + ".recover", "expected a list of recoveries");
    if (recover.isArray()) out.recoveries.clear();
    for (Json::ArrayIndex i = 0; i < recover.size(); ++i) {
        const std::string at = where + ".recover[" + std::to_string(i) + "]";
        const Json::Value& r = recover[i];
        if (!r.isObject()) throw Failure(at, "expected an object");
        checkKeys(r, at, {"value", "upto", "every", "pushes", "comment"});
        if (!r.isMember("value") || !r.isMember("upto") || !r.isMember("every"))
            throw Failure(at, "needs \"value\", \"upto\" and \"every\"");
        Recovery recovery;
        recovery.value = nameValue(r["value"], at + ".value");
        if (!out.values.count(recovery.value))
            throw Failure(at + ".value", "no state value \"" + recovery.value + "\"");
        // A value has one slot and thus one recovery; a second entry would overwrite the first.
        for (const Recovery& other : out.recoveries)
            if (other.value == recovery.value) throw Failure(at + ".value", "\"" + recovery.value + "\" recovers twice");
        recovery.upto = unsignedValue(r["upto"], at + ".upto", (unsigned long long)kMaxStep);
        recovery.every = unsignedValue(r["every"], at + ".every", 86400ull * 365);
        // State::advance moves the next recovery on by this many seconds in a loop, which would
        // not end with 0.
        if (recovery.every == 0) throw Failure(at + ".every", "expected a whole number from 1 to 31536000");
        if (r.isMember("pushes")) recovery.pushes = messagesValue(r["pushes"], at + ".pushes", out.refs);
        out.recoveries.push_back(recovery);
    }
    if (v.isMember("levels")) out.levels = levelsValue(v["levels"], folder, out.refs);
    if (v.isMember("list_levels")) {
        const Json::Value& l = v["list_levels"];
        const std::string lat = where + ".list_levels";
        if (!l.isArray()) throw Failure(lat, "expected a list of {\"list\", \"level\", \"exp\", \"table\"}");
        out.listLevels.clear();
        for (Json::ArrayIndex i = 0; i < l.size(); ++i) {
            const std::string at = lat + "[" + std::to_string(i) + "]";
            const Json::Value& r = l[i];
            if (!r.isObject() || !r.isMember("list") || !r.isMember("level") || !r.isMember("exp") || !r.isMember("table"))
                throw Failure(at, "needs \"list\", \"level\", \"exp\" and \"table\"");
            checkKeys(r, at, {"list", "level", "exp", "table", "comment"});
            ListLevels levels;
            levels.list = nameValue(r["list"], at + ".list");
            out.refs.push_back({levels.list, at + ".list", false, true});
            levels.level = fieldIndex(r["level"], at + ".level");
            levels.exp = fieldIndex(r["exp"], at + ".exp");
            const Json::Value& table = r["table"];
            if (!table.isString() || table.asString().empty()) throw Failure(at + ".table", "expected a file name");
            const std::string name = table.asString();
            levels.table = levelTable(name[0] == '/' ? name : folder + name, at + ".table");
            out.listLevels.push_back(levels);
        }
    }
    return out;
}

std::string textValue(const Json::Value& v, const std::string& where)
{
    if (!v.isString()) throw Failure(where, "expected a text");
    return v.asString();
}

// A field of a server line: no comma, no line break.
std::string lineField(const Json::Value& v, const std::string& where)
{
    std::string text = textValue(v, where);
    // AccountPeer::serverLines joins these fields with commas and ends each server with a line
    // break.
    if (text.find_first_of(",\r\n") != std::string::npos) throw Failure(where, "a comma or a line break");
    return text;
}

// Parses the account server's part. Each section may be left out, but a key of the wrong type is
// refused instead of being taken as empty.
AccountScenario accountValue(const Json::Value& a)
{
    const std::string where = "account";
    if (!a.isObject()) throw Failure(where, "expected an object");
    checkKeys(a, where, {"servers", "accounts", "update_info", "files", "comment"});
    AccountScenario out;
    out.present = true;
    const Json::Value& servers = a["servers"];
    if (!servers.isNull() && !servers.isArray()) throw Failure(where + ".servers", "expected a list of servers");
    for (Json::ArrayIndex i = 0; i < servers.size(); ++i) {
        const std::string at = where + ".servers[" + std::to_string(i) + "]";
        const Json::Value& s = servers[i];
        if (!s.isObject()) throw Failure(at, "expected an object");
        checkKeys(s, at, {"id", "name", "status", "address", "port", "comment"});
        if (!s.isMember("id") || !s.isMember("name")) throw Failure(at, "needs \"id\" and \"name\"");
        DemoGameServer server;
        server.id = (int)unsignedValue(s["id"], at + ".id", 65535);
        server.name = lineField(s["name"], at + ".name");
        if (s.isMember("status")) server.status = (int)unsignedValue(s["status"], at + ".status", 255);
        if (s.isMember("address")) server.address = lineField(s["address"], at + ".address");
        if (s.isMember("port")) server.port = (int)unsignedValue(s["port"], at + ".port", 65535);
        out.servers.push_back(server);
    }
    const Json::Value& accounts = a["accounts"];
    if (!accounts.isNull() && !accounts.isArray()) throw Failure(where + ".accounts", "expected a list of accounts");
    for (Json::ArrayIndex i = 0; i < accounts.size(); ++i) {
        const std::string at = where + ".accounts[" + std::to_string(i) + "]";
        const Json::Value& v = accounts[i];
        if (!v.isObject()) throw Failure(at, "expected an object");
        checkKeys(v, at, {"account", "password", "accid", "history", "comment"});
        if (!v.isMember("account") || !v.isMember("password") || !v.isMember("accid"))
            throw Failure(at, "needs \"account\", \"password\" and \"accid\"");
        DemoAccount account;
        account.account = textValue(v["account"], at + ".account");
        account.password = textValue(v["password"], at + ".password");
        account.accid = (unsigned int)unsignedValue(v["accid"], at + ".accid", 0xFFFFFFFFull);
        const Json::Value& history = v["history"];
        if (!history.isNull() && !history.isArray()) throw Failure(at + ".history", "expected a list of server ids");
        for (Json::ArrayIndex k = 0; k < history.size(); ++k)
            account.history.push_back(
                (int)unsignedValue(history[k], at + ".history[" + std::to_string(k) + "]", 65535));
        // AccountPeer keeps accounts in a map by name, where a second entry would replace the
        // first unseen.
        for (const DemoAccount& other : out.accounts)
            if (other.account == account.account) throw Failure(at, "account \"" + account.account + "\" twice");
        out.accounts.push_back(account);
    }
    if (a.isMember("update_info")) {
        const std::string at = where + ".update_info";
        const Json::Value& u = a["update_info"];
        if (!u.isObject()) throw Failure(at, "expected an object {\"type\", \"version\", \"url\"}");
        checkKeys(u, at, {"type", "version", "url", "comment"});
        if (u.isMember("type")) out.updateType = textValue(u["type"], at + ".type");
        if (u.isMember("version")) out.updateVersion = textValue(u["version"], at + ".version");
        if (u.isMember("url")) out.updateUrl = textValue(u["url"], at + ".url");
    }
    const Json::Value& files = a["files"];
    if (!files.isNull() && !files.isArray()) throw Failure(where + ".files", "expected a list of files");
    for (Json::ArrayIndex i = 0; i < files.size(); ++i) {
        const std::string at = where + ".files[" + std::to_string(i) + "]";
        const Json::Value& f = files[i];
        if (!f.isObject()) throw Failure(at, "expected an object");
        checkKeys(f, at, {"path", "text", "hex", "comment"});
        if (!f.isMember("path")) throw Failure(at, "missing \"path\"");
        if (f.isMember("text") == f.isMember("hex")) throw Failure(at, "give one of \"text\" and \"hex\"");
        DemoFile file;
        file.path = textValue(f["path"], at + ".path");
        // AccountPeer::handle removes leading slashes and compares the path without its query, so
        // a path with either would not be found.
        if (file.path.empty() || file.path[0] == '/' || file.path.find('?') != std::string::npos)
            throw Failure(at + ".path", "expected a path without a leading \"/\" or a query");
        if (f.isMember("text")) file.body = textValue(f["text"], at + ".text");
        else {
            Bytes bytes = hexValue(f["hex"], at + ".hex");
            file.body.assign(bytes.begin(), bytes.end());
        }
        for (const DemoFile& other : out.files)
            if (other.path == file.path) throw Failure(at, "path \"" + file.path + "\" twice");
        out.files.push_back(file);
    }
    return out;
}

}  // namespace

// Gives the moment that lies `seconds` of clock time after the local midnight of the day of `now`;
// 0 gives that midnight, which State uses as the mark of a day. For 90000 the split is 1 day and
// 3600 seconds, so 01:00 on the next day.
long long LocalDayTime(unsigned long long now, long long seconds)
{
    const time_t t = (time_t)now;
    tm local = {};
    localtime_r(&t, &local);
    // By days, hours and minutes: mktime adds surplus seconds as elapsed time.
    long long days = seconds / 86400, rest = seconds % 86400;
    // Division rounds toward zero, so a negative rest is moved into the day before: -3600 becomes
    // -1 day and 82800 seconds, 23:00 of the previous day.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // May leave the month, such as day 32 or 0; mktime carries it into the next or previous one.
    local.tm_mday += (int)days;
    local.tm_hour = (int)(rest / 3600);
    local.tm_min = (int)(rest / 60 % 60);
    local.tm_sec = (int)(rest % 60);
    // Lets mktime find out whether summer time holds at the target time, which may differ from
    // that at `now`.
    local.tm_isdst = -1;
    return (long long)mktime(&local);
}

// What the local clock shows, as seconds: 06:30:15 gives 23415. On a day when the clocks change
// this differs from the seconds passed since midnight, and it is the clock reading that "daytime"
// windows compare with.
long long LocalSecondsOfDay(unsigned long long now)
{
    const time_t t = (time_t)now;
    tm local = {};
    localtime_r(&t, &local);
    return local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
}

// Fills in the plain clocks only: `now` plus the field's seconds, in four bytes with the highest
// first. State::payload starts from this copy and adds what depends on the state.
Bytes PayloadAt(const Message& m, unsigned long long now)
{
    Bytes out = m.payload;
    for (const std::pair<size_t, long long>& c : m.clocks) {
        const unsigned long long t = (unsigned long long)((long long)now + c.second);
        for (int i = 0; i < 4 && c.first + i < out.size(); ++i) out[c.first + i] = (unsigned char)(t >> (8 * (3 - i)));
    }
    return out;
}

// Blanks may stand between bytes but not inside one: "0A ff" gives 10 and 255, while "0 A" and
// "0AF" fail. An empty text succeeds with no bytes. After a failure `out` may hold the bytes read
// so far.
bool ParseHex(const std::string& text, Bytes& out)
{
    out.clear();
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (high >= 0) return false;  // a byte is two adjacent digits
            continue;
        }
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        if (high < 0) high = d;
        else {
            out.push_back((unsigned char)(high * 16 + d));
            high = -1;
        }
    }
    // A digit left over means an odd number of digits.
    return high < 0;
}

std::string HexText(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

namespace {

// Two rules are the same when they would match in the same way. An exact payload and a prefix with
// equal bytes count as different, so both may stand in a scenario, and find prefers the exact one.
bool sameRequest(const Rule& a, const Rule& b)
{
    return a.request == b.request && a.matchPayload == b.matchPayload && a.prefix == b.prefix && a.payload == b.payload;
}

// The folder part of `path` with its slash ("" for a bare name).
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An included file's name: relative, below the including file's folder.
std::string includeName(const Json::Value& v, const std::string& where)
{
    if (!v.isString() || v.asString().empty()) throw Failure(where, "expected a file name");
    const std::string name = v.asString();
    if (name[0] == '/') throw Failure(where, "expected a name relative to this file's folder");
    std::istringstream parts(name);
    // Each part between slashes is tested, so "sub/../x.json" is refused while "sub/x.json"
    // passes.
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..")
            throw Failure(where, "expected a name below this file's folder, without \".\" or \"..\" parts");
    return name;
}

// Returns the fault as text, empty on success, so that each caller can add its own place to it.
std::string readText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot read the file";
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return std::string();
}

}  // namespace

bool Scenario::load(const std::string& path, std::string& error)
{
    std::string text;
    error = readText(path, text);
    return error.empty() && parse(text, path, error);
}

bool Scenario::parse(const std::string& text, const std::string& name, std::string& error)
{
    return parseFile(text, name, 0, error);
}

// Reads everything into local variables and moves it into the members only at the end, so a
// Failure leaves the scenario as it was. Depth 0 is the file asked for; included files come
// through here with a higher depth and give only their rules.
bool Scenario::parseFile(const std::string& text, const std::string& name, int depth, std::string& error)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        error = name + ": not valid JSON:\n" + errors;
        return false;
    }
    try {
        if (!root.isObject()) throw Failure("top level", "expected an object {\"requests\": [...]}");
        // Heartbeat, account and state belong to the top file; an included one that has them is
        // refused.
        if (depth == 0)
            checkKeys(root, "top level", {"heartbeat", "include", "answers", "requests", "account", "state", "comment"});
        else checkKeys(root, "top level", {"include", "answers", "requests", "comment"});
        // The answers that several entries share, each checked once as it stands.
        const Json::Value& answers = root["answers"];
        if (!answers.isNull() && !answers.isObject()) throw Failure("answers", "expected an object of named answers");
        for (const std::string& key : answers.getMemberNames()) {
            const std::string at = "answers." + key;
            const Json::Value& a = answers[key];
            if (!a.isObject()) throw Failure(at, "expected an answer {\"change\", \"replies\", \"pushes\"}");
            checkKeys(a, at, {"before", "replies", "pushes", "change", "otherwise", "comment"});
            Outcome check;
            // These names are thrown away, because each entry that uses the answer parses it again
            // and gathers its own. The pass here finds faults even in an answer that no entry
            // uses.
            std::vector<StateRef> unused;
            outcomeValue(a, at, check, unused, 0);
        }
        bool heartbeat = true;
        const bool heartbeatGiven = root.isMember("heartbeat");
        if (heartbeatGiven) {
            if (!root["heartbeat"].isBool()) throw Failure("heartbeat", "expected true or false");
            heartbeat = root["heartbeat"].asBool();
        }
        // The entries of the included files come first, as if written here.
        std::vector<Rule> rules;
        std::vector<std::string> ruleFiles;
        if (root.isMember("include")) {
            const Json::Value& include = root["include"];
            if (!include.isArray()) throw Failure("include", "expected a list of file names");
            for (Json::ArrayIndex i = 0; i < include.size(); ++i) {
                const std::string at = "include[" + std::to_string(i) + "]";
                const std::string path = folderOf(name) + includeName(include[i], at);
                if (depth + 1 >= kMostIncludeDepth) throw Failure(at, "files include each other too deep");
                std::string included;
                std::string fault = readText(path, included);
                // The part has no state of its own, so its names are not checked while it is read;
                // its rules carry them along to the check of the file that includes it.
                Scenario part;
                if (!fault.empty() || !part.parseFile(included, path, depth + 1, fault)) throw Failure(at, fault);
                for (const Rule& rule : part.m_rules) {
                    rules.push_back(rule);
                    // Runs in step with `rules`, so that a clash can name both files.
                    ruleFiles.push_back(path);
                }
            }
        }
        // A file of includes only may leave out its own requests.
        const bool ownRequests = root.isMember("requests") || !root.isMember("include");
        // Without "include" a missing "requests" reads as null here and is refused below.
        const Json::Value requests = ownRequests ? root["requests"] : Json::Value(Json::arrayValue);
        if (!requests.isArray()) throw Failure("requests", "expected a list of requests");
        for (size_t a = 0; a < rules.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                if (sameRequest(rules[a], rules[b]))
                    throw Failure("include", ruleFiles[a] + " answers request " + std::to_string(rules[a].request) +
                                                 (rules[a].matchPayload ? " with payload " + HexText(rules[a].payload) + (rules[a].prefix ? "..." : "") : "") +
                                                 " that " + ruleFiles[b] + " answers already");
        // Rules from here on are this file's own; the split serves the messages and the marking of
        // `refs` below.
        const size_t includedRules = rules.size();
        for (Json::ArrayIndex i = 0; i < requests.size(); ++i) {
            const std::string at = "requests[" + std::to_string(i) + "]";
            const Json::Value& r = requests[i];
            if (!r.isObject()) throw Failure(at, "expected an object {\"id\": ..., \"replies\": [...]}");
            checkKeys(r, at, {"id", "payload", "prefix", "answer", "before", "replies", "pushes", "change", "otherwise", "close", "comment"});
            if (!r.isMember("id")) throw Failure(at, "missing \"id\"");
            Rule rule;
            rule.request = idValue(r["id"], at + ".id");
            if (r.isMember("payload")) {
                rule.matchPayload = true;
                rule.payload = hexValue(r["payload"], at + ".payload");
            }
            if (r.isMember("prefix")) {
                if (!r["prefix"].isBool()) throw Failure(at + ".prefix", "expected true or false");
                if (!rule.matchPayload) throw Failure(at + ".prefix", "needs \"payload\"");
                rule.prefix = r["prefix"].asBool();
            }
            if (r.isMember("answer")) {
                const Json::Value& named = r["answer"];
                if (!named.isString() || !answers.isMember(named.asString()))
                    throw Failure(at + ".answer", "expected the name of one of this file's \"answers\"");
                // The messages must come from one place, so an entry that names a shared answer
                // may add only "change" and "close" of its own.
                for (const char* own : {"before", "replies", "pushes", "otherwise"})
                    if (r.isMember(own))
                        throw Failure(at + "." + own, "an entry with \"answer\" gives its messages there");
                // The entry's own changes come first, in the answer and in each `otherwise` of it.
                Json::Value shared = answers[named.asString()];
                for (Json::Value* level = &shared; level;
                     level = level->isMember("otherwise") ? &(*level)["otherwise"] : nullptr) {
                    // Puts the entry's changes in front at each level. When the first attempt
                    // fails, State::apply has changed nothing, so the `otherwise` has to make the
                    // entry's changes again.
                    Json::Value changes = r.isMember("change") ? r["change"] : Json::Value(Json::arrayValue);
                    if (!changes.isArray()) throw Failure(at + ".change", "expected a list of changes");
                    for (const Json::Value& c : (*level)["change"]) changes.append(c);
                    (*level)["change"] = changes;
                }
                outcomeValue(shared, at + " (answer " + named.asString() + ")", rule, rule.refs, 0);
            } else {
                outcomeValue(r, at, rule, rule.refs, 0);
            }
            if (r.isMember("close")) {
                if (!r["close"].isBool()) throw Failure(at + ".close", "expected true or false");
                rule.close = r["close"].asBool();
            }
            for (size_t k = 0; k < rules.size(); ++k) {
                if (!sameRequest(rules[k], rule)) continue;
                throw Failure(at, "request " + std::to_string(rule.request) +
                                      (rule.matchPayload ? " with payload " + HexText(rule.payload) + (rule.prefix ? "..." : "") : "") +
                                      " is already answered by " +
                                      (k < includedRules ? ruleFiles[k]
                                                         : "requests[" + std::to_string(k - includedRules) + "]"));
            }
            rules.push_back(rule);
        }
        AccountScenario account;
        if (root.isMember("account")) account = accountValue(root["account"]);
        StateDefinition state;
        if (root.isMember("state")) state = stateValue(root["state"], folderOf(name));
        // Only this file's own rules get its name in front; included rules were marked when their
        // own file was read.
        for (size_t k = includedRules; k < rules.size(); ++k)
            for (StateRef& ref : rules[k].refs) ref.where = name + ": " + ref.where;
        for (StateRef& ref : state.refs) ref.where = name + ": " + ref.where;
        m_heartbeat = heartbeat;
        m_heartbeatGiven = heartbeatGiven;
        m_rules.swap(rules);
        m_account = account;
        m_state = state;
    } catch (const Failure& failure) {
        error = name + ": " + failure.what();
        return false;
    }
    // Runs after the members are set because checkState reads them. Without a state part nothing
    // is checked, even when requests name state values.
    return !m_state.present || checkState(error);
}

// Tests each name gathered while parsing, from the rules and from the state itself, and stops at
// the first that is missing, with its place in `error`.
bool Scenario::checkState(std::string& error) const
{
    auto known = [&](const StateRef& ref) {
        if (ref.list) {
            if (m_state.lists.count(ref.name)) return true;
            error = ref.where + ": no state list \"" + ref.name + "\"";
            return false;
        }
        if (ref.prefix) {
            // A keyed value's names come with the requests; the state holds some of them at start.
            auto it = m_state.values.upper_bound(ref.name);
            if (it != m_state.values.end() && it->first.compare(0, ref.name.size(), ref.name) == 0) return true;
            error = ref.where + ": no state value begins with \"" + ref.name + "\"";
            return false;
        }
        if (!m_state.values.count(ref.name)) {
            error = ref.where + ": no state value \"" + ref.name + "\"";
            return false;
        }
        if (ref.recovered) {
            bool recovers = false;
            for (const Recovery& r : m_state.recoveries) recovers = recovers || r.value == ref.name;
            if (!recovers) {
                error = ref.where + ": \"" + ref.name + "\" does not recover";
                return false;
            }
        }
        return true;
    };
    for (const Rule& rule : m_rules)
        for (const StateRef& ref : rule.refs)
            if (!known(ref)) return false;
    for (const StateRef& ref : m_state.refs)
        if (!known(ref)) return false;
    return true;
}

// Lays a later scenario over this one. A rule for the same request replaces the earlier one in its
// place, and other rules are added at the end; the account part is taken whole.
void Scenario::overlay(const Scenario& later)
{
    if (later.m_heartbeatGiven) {
        m_heartbeat = later.m_heartbeat;
        m_heartbeatGiven = true;
    }
    for (const Rule& rule : later.m_rules) {
        bool replaced = false;
        for (Rule& mine : m_rules) {
            if (sameRequest(mine, rule)) {
                mine = rule;
                replaced = true;
                break;
            }
        }
        if (!replaced) m_rules.push_back(rule);
    }
    if (later.m_account.present) m_account = later.m_account;
    if (later.m_state.present) {
        // A state that says nothing of the lists keeps the role's records.
        StateDefinition lists;
        // Set aside before the assignment overwrites them, and put back only if the later state
        // brings no lists at all.
        lists.lists.swap(m_state.lists);
        m_state = later.m_state;
        if (m_state.lists.empty()) m_state.lists.swap(lists.lists);
    }
}

// The most exact rule wins, whatever the order of the rules: an equal payload first, then the
// longest matching prefix, then the rule without a payload. With prefixes 01 and 01 02, the
// payload 01 02 03 gets the second. Returns null when none fits. The pointer goes into m_rules, so
// it lasts only while the rules stay unchanged.
const Rule* Scenario::find(unsigned short request, const Bytes& payload) const
{
    const Rule* any = nullptr;
    const Rule* longest = nullptr;
    for (const Rule& rule : m_rules) {
        if (rule.request != request) continue;
        if (rule.matchPayload && !rule.prefix && rule.payload == payload) return &rule;
        // The length is tested first, since std::equal would read past the end of a shorter
        // payload.
        if (rule.prefix && rule.payload.size() <= payload.size() &&
            std::equal(rule.payload.begin(), rule.payload.end(), payload.begin()) &&
            (!longest || rule.payload.size() > longest->payload.size()))
            longest = &rule;
        if (!rule.matchPayload) any = &rule;
    }
    return longest ? longest : any;
}

namespace {

const unsigned short kHeartbeat = 10013;
// The id of the clock reply that Responder::answer gives to kHeartbeat when no rule answers it.
const unsigned short kHeartbeatReply = 10014;

// Puts the head before a payload: two bytes of length, a zero byte and two bytes of id. The length
// counts the head too, so id 10014 with 4 payload bytes starts 00 09 00 27 1E. The payload must
// not exceed kMaxPayload, or the length no longer fits its two bytes.
Bytes frameOf(unsigned short id, const Bytes& payload)
{
    Bytes out;
    putBig(out, payload.size() + 5, 2);
    out.push_back(0);
    putBig(out, id, 2);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// `v` plus `plus`, 0 below 0 and the largest number above it.
unsigned long long plusOf(unsigned long long v, long long plus)
{
    // Compares before subtracting, because unsigned numbers would wrap around: 3 plus -5 gives 0.
    if (plus < 0) return v > (unsigned long long)-plus ? v - (unsigned long long)-plus : 0;
    return v > ~0ull - (unsigned long long)plus ? ~0ull : v + (unsigned long long)plus;
}

// Reads a number with its highest byte first, 01 02 giving 258. Returns false, leaving `out`
// alone, when the width is not 1 to 8 or the bytes end too soon.
bool numberAt(const Bytes& bytes, size_t at, size_t width, unsigned long long& out)
{
    if (width == 0 || width > 8 || at + width > bytes.size()) return false;
    out = 0;
    for (size_t i = 0; i < width; ++i) out = (out << 8) | bytes[at + i];
    return true;
}

// The place of field `i` in bytes laid out as `shape`; false beyond them.
bool fieldSpan(const std::vector<int>& shape, const Bytes& bytes, size_t i, size_t& offset, size_t& size)
{
    size_t at = 0;
    for (size_t k = 0; k < shape.size() && k <= i; ++k) {
        size_t n = shape[k] > 0 ? (size_t)shape[k] : 0;
        // A text has no fixed width: its size is the two length bytes plus the number in them.
        // With shape {4, 0, 2} and the text "ab", field 1 spans 4 bytes from offset 4 and field 2
        // starts at 8.
        if (shape[k] == 0) {
            if (at + 2 > bytes.size()) return false;
            n = 2 + (((size_t)bytes[at] << 8) | bytes[at + 1]);
        }
        if (at + n > bytes.size()) return false;
        if (k == i) {
            offset = at;
            size = n;
            return true;
        }
        at += n;
    }
    return false;
}

// The number of field `i` of bytes laid out as `shape`; false for a text or a field beyond them.
bool fieldNumber(const std::vector<int>& shape, const Bytes& bytes, size_t i, unsigned long long& out)
{
    size_t offset = 0, size = 0;
    return i < shape.size() && shape[i] > 0 && fieldSpan(shape, bytes, i, offset, size) &&
           numberAt(bytes, offset, size, out);
}

// Field `i` of a record becomes `value` (the largest its width holds when
// larger), tied to the state value `tie` when one is named, else to none, nor
// to a clock or an earlier request.
void setField(Message& r, size_t i, unsigned long long value, const std::string& tie = std::string())
{
    size_t offset = 0, size = 0;
    if (i >= r.shape.size() || r.shape[i] <= 0 || !fieldSpan(r.shape, r.payload, i, offset, size)) return;
    // Keeps a number that is too large from losing its high bits: 300 in a u8 field becomes 255.
    if (size < 8) value = std::min(value, (1ull << (8 * size)) - 1);
    for (size_t k = 0; k < size; ++k) r.payload[offset + k] = (unsigned char)(value >> (8 * (size - 1 - k)));
    // Whatever was tied to this offset must go, or State::payload would write over the new number
    // the next time the record is sent.
    r.values.erase(std::remove_if(r.values.begin(), r.values.end(), [&](const StateField& f) { return f.offset == offset; }),
                   r.values.end());
    r.clocks.erase(std::remove_if(r.clocks.begin(), r.clocks.end(),
                                  [&](const std::pair<size_t, long long>& c) { return c.first == offset; }),
                   r.clocks.end());
    r.echoes.erase(std::remove_if(r.echoes.begin(), r.echoes.end(), [&](const EchoField& e) { return e.offset == offset; }),
                   r.echoes.end());
    if (!tie.empty()) {
        StateField f;
        f.offset = offset;
        f.width = (int)size;
        f.name = tie;
        r.values.push_back(f);
    }
}

// Field `i` of `from` appended to `to`, with its ties; nothing when `from` has no such field.
void copyField(const Message& from, size_t i, Message& to)
{
    size_t offset = 0, size = 0;
    if (i >= from.shape.size() || !fieldSpan(from.shape, from.payload, i, offset, size)) return;
    const size_t at = to.payload.size();
    to.payload.insert(to.payload.end(), from.payload.begin() + (long)offset, from.payload.begin() + (long)(offset + size));
    for (StateField f : from.values)
        if (f.offset == offset) {
            // The tie moves to the offset the field has in the new record; the old one would point
            // at other bytes.
            f.offset = at;
            to.values.push_back(f);
        }
    for (const std::pair<size_t, long long>& c : from.clocks)
        if (c.first == offset) to.clocks.push_back(std::make_pair(at, c.second));
    for (EchoField e : from.echoes)
        if (e.offset == offset) {
            e.offset = at;
            to.echoes.push_back(e);
        }
    // The layout grows with the bytes, so that later look-ups by field number still find their
    // place.
    to.shape.push_back(from.shape[i]);
}

}  // namespace

State::State(const StateDefinition& definition, unsigned long long now)
    : m_lists(definition.lists), m_levels(definition.levels), m_listLevels(definition.listLevels),
      m_daily(definition.daily), m_start(now)
{
    m_day = LocalDayTime(now, 0);
    // All values are in place before the recoveries below, because settle compares the value with
    // its limit.
    for (const std::pair<const std::string, unsigned long long>& v : definition.values) m_slots[v.first].value = v.second;
    for (const Recovery& r : definition.recoveries) {
        Slot& slot = m_slots[r.value];
        slot.recovers = true;
        slot.recovery = r;
        settle(slot, now);
    }
}

// Starts the recovery of a value that fell below its limit, and stops it at the limit.
void State::settle(Slot& slot, unsigned long long now)
{
    // When the value drops below the limit the wait starts at `now`. A recovery already running
    // keeps its time, so spending more does not push the next point further away. At or above the
    // limit it stops.
    if (!slot.recovers) return;
    const bool below = slot.value < slot.recovery.upto;
    if (below && !slot.running) slot.next = now + slot.recovery.every;
    slot.running = below;
}

// A name the state does not hold reads as 0, which is what a keyed value gives before its first
// change.
unsigned long long State::value(const std::string& name) const
{
    std::map<std::string, Slot>::const_iterator it = m_slots.find(name);
    return it == m_slots.end() ? 0 : it->second.value;
}

// The time at which the value next rises. For one at its limit, this is the time a recovery would
// take if it began now; for a value that does not recover, it is `now`.
unsigned long long State::next(const std::string& name, unsigned long long now) const
{
    std::map<std::string, Slot>::const_iterator it = m_slots.find(name);
    if (it == m_slots.end() || !it->second.recovers) return now;
    return it->second.running ? it->second.next : now + it->second.recovery.every;
}

// Brings the state up to `now` and returns the frames of the pushes that fell due. It must run
// before a request is judged, or the request would see values from before the new day or the
// recovery.
Bytes State::advance(unsigned long long now)
{
    Bytes out;
    const long long day = LocalDayTime(now, 0);
    if (day != m_day) {
        m_day = day;
        // Daily values go back to their starting numbers when the local midnight differs from the
        // remembered one, however many days have passed.
        for (const std::pair<const std::string, unsigned long long>& d : m_daily) {
            Slot& slot = m_slots[d.first];
            slot.value = d.second;
            settle(slot, now);
        }
    }
    for (std::pair<const std::string, Slot>& entry : m_slots) {
        Slot& slot = entry.second;
        while (slot.running && slot.next <= now) {
            ++slot.value;
            // Counted from the time that was due, not from `now`, so no time is lost between
            // calls. With `every` 300, `next` 1000 and `now` 1700 the value rises at 1000, 1300
            // and 1600, and `next` becomes 1900.
            slot.next += slot.recovery.every;
            slot.running = slot.value < slot.recovery.upto;
            for (const Message& m : slot.recovery.pushes) {
                Bytes f = send(m, now);
                out.insert(out.end(), f.begin(), f.end());
            }
        }
    }
    return out;
}

// Makes all the changes or none. New values are collected in `after` and changed lists in a copy,
// and both are stored only after the last change has passed. Returns the change that failed, whose
// `refused` messages the caller may send, or null on success. The pointer goes into `changes`.
// Where a change names another value, as in "unless", "by" or "set", it reads the number from
// before the request.
const Change* State::apply(const std::vector<Change>& changes, const Bytes& payload, unsigned long long now)
{
    std::map<std::string, long long> after;
    // The lists as the changes leave them, kept once all apply.
    Lists lists;
    bool listsChanged = false;
    for (const Change& c : changes) {
        if (c.daytime) {
            const long long s = LocalSecondsOfDay(now);
            if (s < c.from || s >= c.to) return &c;
            continue;
        }
        if ((!c.drop.empty() || !c.update.empty()) && !listsChanged) {
            // Copied once, at the first change that needs it; a request that only changes values
            // leaves the lists uncopied.
            lists = m_lists;
            listsChanged = true;
        }
        if (!c.update.empty()) {
            std::vector<ListRecord>& records = lists[c.update];
            std::vector<ListRecord> moved;
            for (size_t i = 0; i < records.size();) {
                if (!meets(records[i], c.where, lists, payload, nullptr, nullptr, now)) {
                    ++i;
                    continue;
                }
                if (c.moveTo.empty()) {
                    for (size_t k = 0; k < c.sets.size(); ++k) {
                        const std::pair<size_t, Operand>& set = c.sets[k];
                        const std::vector<int>& shape = records[i].fields.shape;
                        unsigned long long v = 0, was = 0;
                        // A field that is no number, or a source that gives none, leaves this
                        // field as it is; the change does not fail.
                        if (set.first >= shape.size() || shape[set.first] <= 0 ||
                            !operand(set.second, shape[set.first], lists, payload, nullptr, nullptr, now, v))
                            continue;
                        if (!c.setAdds[k]) {
                            // A field set to a state value is tied to it by name, so it follows
                            // that value in later messages.
                            std::string tie = set.second.kind == Operand::Value ? set.second.value : std::string();
                            if (set.second.kind == Operand::Keyed)
                                keyedName(set.second, lists, payload, nullptr, nullptr, now, tie);
                            setField(records[i].fields, set.first, v, tie);
                            continue;
                        }
                        // An addition reads a value as the changes before it left it.
                        if (set.second.kind == Operand::Value && after.count(set.second.value))
                            v = (unsigned long long)after[set.second.value];
                        // The member function is named in full because the parameter `payload`
                        // hides it. The field is read as it would be sent, with its ties resolved,
                        // and setField then stores the sum without a tie.
                        if (!fieldNumber(shape, State::payload(records[i].fields, now), set.first, was)) continue;
                        setField(records[i].fields, set.first, v > ~0ull - was ? ~0ull : was + v);
                    }
                    ++i;
                    continue;
                }
                ListRecord r;
                // The moved record stays bound to the same state value for being shown.
                r.whileValue = records[i].whileValue;
                for (const EachField& e : c.each) {
                    if (e.kind == EachField::Copy) {
                        copyField(records[i].fields, e.field, r.fields);
                        continue;
                    }
                    unsigned long long v = 0;
                    // A source that gives no number writes 0, so the layout of the new record is
                    // the same in each case.
                    if (!operand(e.value, e.width, lists, payload, nullptr, nullptr, now, v)) v = 0;
                    else v = plusOf(v, e.plus);
                    putBig(r.fields.payload, v, e.width);
                    r.fields.shape.push_back(e.width);
                }
                // The first field is the key by which updates and drops find the record in its new
                // list.
                if (!r.fields.shape.empty() && r.fields.shape[0] > 0) r.fields.keyWidth = (size_t)r.fields.shape[0];
                moved.push_back(r);
                // The next record slides to index i, so i is not raised here.
                records.erase(records.begin() + (long)i);
            }
            if (!moved.empty()) {
                // Added after the loop, so that a move within one list does not meet its own new
                // records again.
                std::vector<ListRecord>& to = lists[c.moveTo];
                to.insert(to.end(), moved.begin(), moved.end());
            }
            continue;
        }
        if (!c.drop.empty()) {
            std::vector<unsigned long long> keys;
            if (c.keyGiven) keys.push_back(c.key);
            auto number = [&](size_t at, int width, unsigned long long& out) {
                if (at + (size_t)width > payload.size()) return false;
                out = 0;
                for (int i = 0; i < width; ++i) out = (out << 8) | payload[at + (size_t)i];
                return true;
            };
            size_t at = (size_t)c.timesAt;
            unsigned long long count = 1, key = 0;
            if (c.dropCount) {
                // A count the payload is too short for is taken as no records.
                if (!number(at, c.dropCount, count)) count = 0;
                at += (size_t)c.dropCount;
            }
            // Stops when the payload ends, even if the count promises more. With "count" 1 and
            // "width" 4, the bytes 02 0000000A 0000000B give the keys 10 and 11.
            for (unsigned long long k = 0; !c.keyGiven && k < count && number(at, c.dropWidth, key); ++k) {
                keys.push_back(key);
                at += (size_t)c.dropWidth;
            }
            std::vector<ListRecord>& records = lists[c.drop];
            for (unsigned long long k : keys)
                for (size_t i = 0; i < records.size(); ++i)
                    if (keyOf(records[i], now) == k) {
                        records.erase(records.begin() + (long)i);
                        // Each key removes one record, the first that has it; a key that no record
                        // has removes nothing.
                        break;
                    }
            continue;
        }
        if (!c.unless.empty() && value(c.unless) > 0) continue;
        std::string name = c.value, by = c.by;
        const Lists& current = listsChanged ? lists : m_lists;
        // The name a keyed value or step count stands for (its prefix and its key's number).
        auto keyedNameOf = [&](const std::string& prefix, const std::shared_ptr<Operand>& key, std::string& out) {
            Operand keyed;
            keyed.kind = Operand::Keyed;
            keyed.value = prefix;
            keyed.key = key;
            return keyedName(keyed, current, payload, nullptr, nullptr, now, out);
        };
        // Without a number for its key the value's name is unknown, so the change fails instead of
        // touching a wrong value.
        if (c.valueKey && !keyedNameOf(c.value, c.valueKey, name)) return &c;
        if (c.byKey && !keyedNameOf(c.by, c.byKey, by)) return &c;
        // Starts from the stored value once; several changes to one value in the same request then
        // build on each other.
        if (!after.count(name)) after[name] = (long long)value(name);
        // A time after the start that has passed counts from now.
        if (c.sinceStart) after[name] = std::max(after[name], (long long)now - (long long)m_start);
        size_t step = 0;
        // A count beyond the list uses the last step.
        if (!by.empty()) step = (size_t)std::min<unsigned long long>(value(by), c.add.size() - 1);
        long long amount = c.setFrom.empty() ? c.add[step] : (long long)value(c.setFrom);
        if (c.timesWidth) {
            // A count missing from the payload counts as none.
            long long times = 0;
            // With a payload of 10 bytes, -2 gives offset 8.
            const long long at = c.timesAt < 0 ? (long long)payload.size() + c.timesAt : c.timesAt;
            if (at >= 0 && (size_t)at + (size_t)c.timesWidth <= payload.size())
                for (int i = 0; i < c.timesWidth; ++i) times = (times << 8) | payload[(size_t)at + i];
            // Checked by division before multiplying, so the product cannot overflow. A count of 0
            // skips the test and makes the amount 0.
            if (times && (amount > kMaxStep / times || amount < -kMaxStep / times)) return &c;  // beyond any value
            amount *= times;
        }
        const long long result = c.set ? amount : after[name] + amount;
        // A value may not fall below 0 or pass its maximum. This is how a price that cannot be
        // paid refuses the whole request.
        if (result < 0 || (c.hasMax && (unsigned long long)result > c.max)) return &c;
        after[name] = result;
    }
    for (const std::pair<const std::string, long long>& v : after) {
        Slot& slot = m_slots[v.first];
        slot.value = (unsigned long long)v.second;
        // Starts or stops the recovery to suit the new value.
        settle(slot, now);
    }
    if (listsChanged) m_lists.swap(lists);
    return nullptr;
}

// Finds the number an operand stands for. `request` and the outer record may be empty or null, and
// a kind that needs them then returns false. The callers decide what that means: a condition does
// not hold, a field set is skipped, a record's number becomes 0, and a keyed change fails. `width`
// serves a payload operand that has none of its own.
bool State::operand(const Operand& o, int width, const Lists& lists, const Bytes& request, const Bytes* outer,
                    const Message* outerShape, unsigned long long now, unsigned long long& out) const
{
    switch (o.kind) {
    case Operand::Number:
        out = o.number;
        return true;
    case Operand::Value:
        out = value(o.value);
        return true;
    case Operand::Payload:
        return numberAt(request, o.at, (size_t)(o.width ? o.width : width), out);
    case Operand::Outer:
        return outer && outerShape && fieldNumber(outerShape->shape, *outer, o.field, out);
    case Operand::Rose: {
        unsigned long long key = 0;
        if (!outer || !outerShape || !fieldNumber(outerShape->shape, *outer, o.field, key)) return false;
        out = m_rose.count(std::make_pair(o.list, key)) ? 1 : 0;
        return true;
    }
    case Operand::Keyed: {
        std::string name;
        if (!keyedName(o, lists, request, outer, outerShape, now, name)) return false;
        out = value(name);
        return true;
    }
    case Operand::Lookup: {
        Lists::const_iterator it = lists.find(o.list);
        if (it == lists.end()) return false;
        for (const ListRecord& r : it->second)
            if (meets(r, o.where, lists, request, nullptr, nullptr, now))
                return fieldNumber(r.fields.shape, payload(r.fields, now), o.field, out);
        return false;
    }
    }
    return false;
}

// The key follows the name as a decimal number: the name "best" with key 12 gives "best12".
bool State::keyedName(const Operand& o, const Lists& lists, const Bytes& request, const Bytes* outer,
                      const Message* outerShape, unsigned long long now, std::string& name) const
{
    unsigned long long key = 0;
    if (!o.key || !operand(*o.key, o.key->width, lists, request, outer, outerShape, now, key)) return false;
    name = o.value + std::to_string(key);
    return true;
}

// Compares the record's fields as they would be sent, with clocks and state values filled in. A
// field or operand that gives no number fails the record, even for "not".
bool State::meets(const ListRecord& r, const std::vector<Condition>& where, const Lists& lists, const Bytes& request,
                  const Bytes* outer, const Message* outerShape, unsigned long long now) const
{
    if (where.empty()) return true;
    const Bytes sent = payload(r.fields, now);
    for (const Condition& c : where) {
        unsigned long long mine = 0, value = 0;
        if (!fieldNumber(r.fields.shape, sent, c.field, mine)) return false;
        if (!operand(c.value, r.fields.shape[c.field], lists, request, outer, outerShape, now, value)) return false;
        if ((mine == value) != c.equal) return false;
    }
    return true;
}

// Lays out the records of a list that pass their "while" value and the conditions, one entry for
// each. `outer` is the record in whose layout this list stands, or null for a list directly in a
// message.
std::vector<Bytes> State::recordsBytes(const ListField& l, size_t room, const Bytes* outer, const Message* outerShape,
                                       unsigned long long now) const
{
    std::vector<Bytes> out;
    // The bytes of the count take up room as well.
    size_t used = (size_t)l.countWidth;
    Lists::const_iterator it = m_lists.find(l.list);
    for (size_t i = 0; it != m_lists.end() && i < it->second.size(); ++i) {
        const ListRecord& r = it->second[i];
        if (!r.whileValue.empty() && value(r.whileValue) == 0) continue;
        if (!meets(r, l.where, m_lists, Bytes(), outer, outerShape, now)) continue;
        const Bytes sent = payload(r.fields, now);
        Bytes bytes;
        if (l.each.empty()) bytes = sent;
        for (const EachField& e : l.each) {
            size_t offset = 0, size = 0;
            unsigned long long v = 0;
            if (e.kind == EachField::Copy && fieldSpan(r.fields.shape, sent, e.field, offset, size)) {
                bytes.insert(bytes.end(), sent.begin() + (long)offset, sent.begin() + (long)(offset + size));
            } else if (e.kind == EachField::Number) {
                if (!operand(e.value, e.width, m_lists, Bytes(), outer, outerShape, now, v)) v = 0;
                else v = plusOf(v, e.plus);
                putBig(bytes, v, e.width);
            } else if (e.kind == EachField::List) {
                const size_t before = used + bytes.size();
                // The nested list sees this record as its outer one, so its conditions can compare
                // with this record's fields. It gets just the room that is left after the bytes so
                // far.
                const Bytes nested = listBytes(*e.list, room > before ? room - before : 0, &sent, &r.fields, now);
                bytes.insert(bytes.end(), nested.begin(), nested.end());
            }
        }
        // The records that fit in one frame.
        if (used + bytes.size() > room) break;
        used += bytes.size();
        out.push_back(bytes);
    }
    return out;
}

Bytes State::listBytes(const ListField& l, size_t room, const Bytes* outer, const Message* outerShape,
                       unsigned long long now) const
{
    const std::vector<Bytes> records = recordsBytes(l, room, outer, outerShape, now);
    Bytes out;
    // The count comes from the records actually laid out, so it stays right when the room ran out.
    putBig(out, records.size(), l.countWidth);
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// The number in the record's first field, as it would be sent. At most 8 bytes are taken, and a
// record with keyWidth 0 has key 0.
unsigned long long State::keyOf(const ListRecord& r, unsigned long long now) const
{
    const Bytes bytes = payload(r.fields, now);
    unsigned long long key = 0;
    for (size_t i = 0; i < r.fields.keyWidth && i < bytes.size() && i < 8; ++i) key = (key << 8) | bytes[i];
    return key;
}

// Builds a message's frame and makes the changes to the lists that go with sending it, so it is to
// be called once for each sending. A message held back by "while" or "unless" gives no bytes and
// changes nothing.
Bytes State::send(const Message& m, unsigned long long now)
{
    if ((!m.whileValue.empty() && value(m.whileValue) == 0) || (!m.unlessValue.empty() && value(m.unlessValue) > 0))
        return Bytes();
    if (m.per) return frame(m, now);
    std::vector<std::pair<std::string, ListRecord> > gained;
    const Bytes body = payload(m, now, &gained);
    // Added after the payload is built, so a list in the same message does not yet show the new
    // record.
    for (std::pair<std::string, ListRecord>& g : gained) m_lists[g.first].push_back(g.second);
    // A message that changes a listed record: the one its first field names.
    unsigned long long key = 0;
    if (!m.update.empty() && numberAt(body, 0, m.keyWidth, key))
        for (ListRecord& r : m_lists[m.update])
            if (keyOf(r, now) == key) {
                for (const Into& into : m.into) {
                    unsigned long long v = 0;
                    if (numberAt(body, into.offset, (size_t)into.width, v)) setField(r.fields, into.index, v);
                }
                // Only the first record with this key is changed.
                break;
            }
    return frameOf(m.id, body);
}

// Each row holds a level and the experience at which it ends. With rows (1, 100), (2, 300) and (3,
// 600), an experience of 300 gives level 3. The level is not lowered, and the result tells whether
// it rose.
bool State::raiseLevel()
{
    if (!m_levels.present) return false;
    const unsigned long long exp = value(m_levels.exp);
    // The first level that ends beyond the experience; none past the table's end.
    for (const std::pair<unsigned long long, unsigned long long>& row : m_levels.table) {
        if (row.second <= exp) continue;
        Slot& level = m_slots[m_levels.value];
        if (row.first <= level.value) return false;
        level.value = row.first;
        return true;
    }
    return false;
}

void State::raiseListLevels()
{
    // Holds the rises of one request only, so that a "rose" operand does not report an earlier
    // one.
    m_rose.clear();
    for (const ListLevels& l : m_listLevels) {
        Lists::iterator it = m_lists.find(l.list);
        if (it == m_lists.end()) continue;
        for (ListRecord& r : it->second) {
            // The time does not matter for level and experience held as plain numbers, so 0 is
            // passed.
            const Bytes sent = payload(r.fields, 0);
            unsigned long long level = 0, exp = 0;
            if (!fieldNumber(r.fields.shape, sent, l.level, level) || !fieldNumber(r.fields.shape, sent, l.exp, exp)) continue;
            // The first level that ends beyond the experience; none past the table's end.
            for (const std::pair<unsigned long long, unsigned long long>& row : l.table) {
                if (row.second <= exp) continue;
                if (row.first > level) {
                    setField(r.fields, l.level, row.first);
                    m_rose.insert(std::make_pair(l.list, keyOf(r, 0)));
                }
                break;
            }
        }
    }
}

// Builds the bytes as they go out. The clocks come first, then the state values are written over
// their reserved bytes, and last the parts of varying length are put in; the offsets noted while
// parsing hold only until then. With `gained`, new records are handed back for the caller to
// store.
Bytes State::payload(const Message& m, unsigned long long now,
                     std::vector<std::pair<std::string, ListRecord> >* gained) const
{
    Bytes out = PayloadAt(m, now);
    for (const StateField& f : m.values) {
        unsigned long long v = f.next ? next(f.name, now) : f.name.empty() ? 0 : value(f.name);
        if (f.clock) {
            // "day" takes the seconds as a time of the local day, "start" counts from the state's
            // start, and otherwise they count from `now`. The named value, if there is one, is
            // added on top.
            const long long at = f.sinceDay ? LocalDayTime(now, f.seconds) : (long long)(f.sinceStart ? m_start : now) + f.seconds;
            v = (unsigned long long)std::max<long long>(0, at) + v;
        }
        else if (f.seconds) v = (unsigned long long)std::max<long long>(0, (long long)v + f.seconds);
        if (f.width < 8) v = std::min(v, (1ull << (8 * f.width)) - 1);  // the largest the field holds
        for (int i = 0; i < f.width && f.offset + i < out.size(); ++i)
            out[f.offset + i] = (unsigned char)(v >> (8 * (f.width - 1 - i)));
    }
    // What replaces or goes between the fixed bytes: the fields taken from
    // earlier requests, the lists and the records.
    struct Splice {
        size_t offset, erase;
        int order;  // at one offset: a field with bytes of its own first, then the later places
        Bytes bytes;
    };
    std::vector<Splice> splices;
    for (const EchoField& e : m.echoes) {
        std::map<unsigned short, Bytes>::const_iterator it = m_heard.find(e.request);
        // While the request has not been heard, the field keeps the value written in the scenario.
        if (it == m_heard.end()) continue;
        const Bytes& carried = it->second;
        size_t size = (size_t)e.width;
        if (!e.width) {
            if (e.at + 2 > carried.size()) continue;
            // A text is carried over with its two length bytes, and only if it lies wholly inside
            // the earlier payload.
            size = 2 + (((size_t)carried[e.at] << 8) | carried[e.at + 1]);
        }
        if (e.at + size > carried.size()) continue;
        if (out.size() - e.written + size > kMaxPayload) continue;
        // The high order number puts this replacement before any list at the same offset. It has
        // to erase the field's own bytes while they still stand at that offset; a list inserted
        // earlier would be erased in their place.
        splices.push_back({e.offset, e.written, 1 << 20, Bytes(carried.begin() + e.at, carried.begin() + e.at + size)});
    }
    for (size_t i = 0; i < m.lists.size(); ++i) {
        const ListField& l = m.lists[i];
        Splice splice = {l.offset, 0, (int)i, Bytes()};
        if (l.record) {
            splice.bytes = payload(*l.record, now);
            if (gained) {
                ListRecord record;
                // The record is stored with the bytes just sent and without ties, so it does not
                // change when the state values behind it do.
                record.fields.payload = splice.bytes;
                record.fields.keyWidth = l.record->keyWidth;
                record.fields.shape = l.record->shape;
                gained->push_back(std::make_pair(l.list, record));
            }
        } else {
            splice.bytes = listBytes(l, kMaxPayload > out.size() ? kMaxPayload - out.size() : 0, nullptr, nullptr, now);
        }
        splices.push_back(splice);
    }
    // From the last place on, so that each leaves the places before it as they are.
    std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        // With lists 0 and 1 both at offset 4, list 1 goes in first and list 0 then lands in front
        // of it, which restores the order of the message.
        return a.offset != b.offset ? a.offset > b.offset : a.order > b.order;
    });
    for (const Splice& sp : splices) {
        out.erase(out.begin() + (long)sp.offset, out.begin() + (long)(sp.offset + sp.erase));
        out.insert(out.begin() + (long)sp.offset, sp.bytes.begin(), sp.bytes.end());
    }
    return out;
}

// Builds the bytes without changing the lists, and without looking at "while" and "unless"; send
// does both.
Bytes State::frame(const Message& m, unsigned long long now) const
{
    if (!m.per) return frameOf(m.id, payload(m, now));
    // One frame for each record.
    Bytes out;
    // A record too large for a frame ends the sequence, as it does in any list.
    for (const Bytes& record : recordsBytes(*m.per, kMaxPayload, nullptr, nullptr, now)) {
        const Bytes f = frameOf(m.id, record);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

Responder::Responder(const Scenario& scenario, unsigned long long now)
    : m_scenario(scenario), m_state(scenario.state(), now)
{
}

// Answers one request with all the frames to send, in order. Due recoveries come first, then the
// messages of the matching rule. `matched` stays unset when neither a rule nor the heartbeat
// applies.
Answer Responder::answer(unsigned short request, const Bytes& payload, unsigned long long now)
{
    Answer out;
    out.frames = m_state.advance(now);
    // A level the experience reached is pushed after the message that carries
    // the experience, or after the whole answer.
    bool levelDue = false;
    // Tells whether a message carries the experience itself; the time of its next recovery or a
    // clock built on it does not count.
    auto writesExp = [&](const Message& m) {
        for (const StateField& f : m.values)
            if (f.name == m_state.levels().exp && !f.next && !f.clock) return true;
        return false;
    };
    auto add = [&](const std::vector<Message>& messages) {
        for (const Message& m : messages) {
            Bytes f = m_state.send(m, now);
            out.frames.insert(out.frames.end(), f.begin(), f.end());
            if (levelDue && writesExp(m)) {
                // Cleared first, so the level goes out once even if several messages carry the
                // experience.
                levelDue = false;
                for (const Message& l : m_state.levels().pushes) {
                    Bytes lf = m_state.frame(l, now);
                    out.frames.insert(out.frames.end(), lf.begin(), lf.end());
                }
            }
        }
    };
    // Noted before the messages are built, so a field with "from" can also take bytes of this very
    // request.
    m_state.heard(request, payload);
    if (const Rule* rule = m_scenario.find(request, payload)) {
        out.matched = true;
        out.close = rule->close;
        // A change failing without refusal messages hands the request on to `otherwise`.
        const Outcome* outcome = rule;
        // A failed apply leaves the state untouched, so each `otherwise` starts from the same
        // values. The loop ends when changes succeed, when the failing one has messages of its
        // own, or when there is no further `otherwise`.
        for (;;) {
            out.refusal = m_state.apply(outcome->changes, payload, now);
            if (!out.refusal || !out.refusal->refused.empty() || !outcome->otherwise) break;
            outcome = outcome->otherwise.get();
        }
        if (out.refusal) {
            // After a refusal no level is raised and none of the outcome's own messages are sent.
            add(out.refusal->refused);
        } else {
            // Levels are raised before any message is built, so the replies already show the new
            // level.
            levelDue = m_state.raiseLevel();
            m_state.raiseListLevels();
            add(outcome->before);
            add(outcome->replies);
            add(outcome->pushes);
            if (levelDue) {
                levelDue = false;
                add(m_state.levels().pushes);
            }
        }
    } else if (request == kHeartbeat && m_scenario.heartbeat()) {
        // Reached only when no rule matches, so a scenario can answer the heartbeat itself or turn
        // this reply off.
        out.matched = true;
        Bytes clock;
        // The reply's payload is the time in seconds, in four bytes.
        putBig(clock, now, 4);
        Bytes f = frameOf(kHeartbeatReply, clock);
        out.frames.insert(out.frames.end(), f.begin(), f.end());
    }
    return out;
}

}  // namespace zrdemo
