#ifndef ZR_DEMO_SCENARIO_H
#define ZR_DEMO_SCENARIO_H

// The demo server's scenario: for each request id (and, optionally, request
// payload) the messages to send back, the role values the requests change and
// that recover with time, and what the account server knows.
// Format: README.md beside this file.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zrdemo {

typedef std::vector<unsigned char> Bytes;

// A field written from the state when the message is sent: the value `name`
// plus `seconds` (never below 0), with `next` the server time of its next
// recovery point (a u32), or with `clock` the server's clock (with
// `sinceStart` the clock the state started at, with `sinceDay` the local
// midnight of the server's clock) plus `seconds` plus the value (a u32; none
// when `name` is empty).
struct StateField {
    size_t offset = 0;
    int width = 0;  // bytes
    std::string name;
    bool next = false;
    bool clock = false;
    bool sinceStart = false;
    bool sinceDay = false;
    long long seconds = 0;
};

// A field written from what the last request `request` carried at byte `at`
// of its payload: a big-endian number of `width` bytes, or with width 0 a
// string (u16 byte count and bytes). The field's own value stands until such
// a request has come, or when its payload holds no whole value there.
struct EchoField {
    size_t offset = 0;
    int width = 0;       // bytes; 0: a string
    size_t written = 0;  // bytes of the field's own value in the payload
    unsigned short request = 0;
    size_t at = 0;
};

struct Message;
struct Condition;

// A number that a store operation compares or writes (README.md, "state"):
// its own, the state value `value`, the one at byte `at` of the request's
// payload (as wide as the field it meets, or `width` bytes when set), field
// `field` of the record whose `each` writes the list, field `field` of the
// first record of `list` that meets `where`, with Rose 1 when the request
// raised the level of the record of `list` whose key is field `field` of the
// record whose `each` writes the list (else 0), or with Keyed the state value
// named `value` followed by the decimal number `key` stands for (0 while the
// state holds no such value).
struct Operand {
    enum Kind { Number, Value, Payload, Outer, Lookup, Rose, Keyed };
    Kind kind = Number;
    unsigned long long number = 0;
    std::string value;
    size_t at = 0;
    int width = 0;
    size_t field = 0;
    std::string list;
    std::vector<Condition> where;
    std::shared_ptr<Operand> key;
};

// Field `field` of a record equals (or, with `equal` false, differs from) `value`.
struct Condition {
    size_t field = 0;
    bool equal = true;
    Operand value;
};

struct ListField;

// One field of a record written by an `each` layout: field `field` of the
// record as it stands (with its ties to state values), a number of `width`
// bytes, or the records of a list.
struct EachField {
    enum Kind { Copy, Number, List };
    Kind kind = Copy;
    size_t field = 0;
    int width = 0;
    Operand value;
    long long plus = 0;  // added to the number, which stays at 0 or above
    std::shared_ptr<ListField> list;
};

// A place in a message for records of a state list: with `record` null, the
// count (`countWidth` bytes, none when 0) and the records of the list that meet `where`,
// written when the message is sent, each as it stands or in the layout
// `each`; else one record, written there and added to the list once sent.
struct ListField {
    size_t offset = 0;
    std::string list;
    int countWidth = 0;
    std::vector<Condition> where;
    std::vector<EachField> each;  // empty: the whole record
    std::shared_ptr<Message> record;
};

// A field of a message with "update": its bytes become field `index` of the
// record whose key the message's first field gives.
struct Into {
    size_t index = 0;
    size_t offset = 0;
    int width = 0;
};

struct Message {
    unsigned short id = 0;
    Bytes payload;
    // "clock" fields: the byte offset of a u32 in the payload and the seconds
    // added to the server's clock when the message is sent.
    std::vector<std::pair<size_t, long long> > clocks;
    std::vector<StateField> values;
    std::vector<EchoField> echoes;  // in payload order
    std::vector<ListField> lists;   // in payload order
    size_t keyWidth = 0;            // bytes of its first field: a record's key
    // The width of each field in order (0: a string; -1: a list or record,
    // none of its bytes in `payload`), by which a record's fields are found.
    std::vector<int> shape;
    std::string update;  // the list whose record the message's fields `into` change
    std::vector<Into> into;
    // Set: the message is sent once for each record of this list, its payload
    // the record as the list's `each` writes it.
    std::shared_ptr<ListField> per;
    // Sent only while this value is above 0 (`whileValue`) or is 0 (`unlessValue`)
    // as the message comes to be sent: a stack's count, or its deletion once spent.
    std::string whileValue;
    std::string unlessValue;
};

// The payload of `m` with its clock fields written for the clock `now`
// (its state fields stay zero).
Bytes PayloadAt(const Message& m, unsigned long long now);

// A state name used somewhere in a scenario, with the place for errors.
struct StateRef {
    std::string name;
    std::string where;
    bool recovered = false;  // must be a value that recovers
    bool list = false;       // a list of the state, not a value
    bool prefix = false;     // the beginning of value names (a keyed value)
};

// One value a request changes (with `set`, becomes): by `add[0]`, or by the step `add[k]` where k is
// the value of `by` before the request (the last step for larger k), times the
// number of `timesWidth` bytes at `timesAt` of the request's payload when
// `timesWidth` is set. The result stays within 0 and `max`; otherwise the
// request is refused with `refused`. A change whose `unless` value is above 0
// before the request is passed over. With `sinceStart` the value is a time
// after the state's start and the step adds to now when that time has passed.
// With `daytime` set the change is a condition instead: the local time of
// day, in seconds after midnight on the clock face, lies within [`from`, `to`).
// With `valueKey` (`byKey`) set, the value (`by`) is the one named `value`
// (`by`) followed by the decimal number the key stands for; a key that stands
// for none refuses the request.
struct Change {
    std::string value;
    std::shared_ptr<Operand> valueKey;
    std::shared_ptr<Operand> byKey;
    std::vector<long long> add;
    bool set = false;  // the step is the new value rather than added to it
    std::string setFrom;  // with `set`: the new value is this value's before the request
    std::string unless;
    std::string by;
    int timesWidth = 0;    // 0: the step as it stands
    long long timesAt = 0;  // negative: from the payload's end
    bool hasMax = false;
    bool sinceStart = false;  // the value is a time in seconds after the state's start
    unsigned long long max = 0;
    std::vector<Message> refused;
    // With `drop` set, the change takes records out of that list instead: the
    // one whose key is `key` (when `keyGiven`), or those whose keys the
    // request carries, `dropWidth` bytes at `timesAt` (after a count of
    // `dropCount` bytes there when set). Keys it does not hold are passed over.
    std::string drop;
    bool keyGiven = false;
    unsigned long long key = 0;
    int dropWidth = 0;
    int dropCount = 0;
    // With `update` set, the records of that list that meet `where` get the
    // fields of `sets`; with `moveTo` also set, they leave it for that list
    // instead, laid out as `each`.
    std::string update;
    std::string moveTo;
    std::vector<Condition> where;
    std::vector<std::pair<size_t, Operand> > sets;
    std::vector<bool> setAdds;  // by set: the operand is added to the field rather than replacing it
    std::vector<EachField> each;
    bool daytime = false;
    long long from = 0;
    long long to = 0;
};

// What a request is answered with when `changes` apply; when one of them
// fails without refusal messages, `otherwise` answers in its place (with the
// replies and pushes of this one where it gives none).
struct Outcome {
    std::vector<Message> before;  // sent ahead of the replies (an update the replies' readers count on)
    std::vector<Message> replies;
    std::vector<Message> pushes;  // sent after the replies
    std::vector<Change> changes;  // applied before the replies are written
    std::shared_ptr<Outcome> otherwise;
};

struct Rule : Outcome {
    unsigned short request = 0;
    bool matchPayload = false;  // false: any payload
    bool prefix = false;        // `payload` matches the payloads that begin with it
    Bytes payload;
    std::vector<StateRef> refs;
    bool close = false;  // the connection is closed once the answer is written
};

// A value that grows by one every `every` seconds while below `upto`; each
// point sends `pushes`.
struct Recovery {
    std::string value;
    unsigned long long upto = 0;
    unsigned long long every = 0;
    std::vector<Message> pushes;
};

// The level that follows the experience: `value` rises to the level of a
// table whose experience `exp` has reached the end of the level before it, and
// the rise sends `pushes`.
struct Levels {
    bool present = false;
    std::string value;
    std::string exp;
    // Each level with the total experience at which it ends, in the table's order.
    std::vector<std::pair<unsigned long long, unsigned long long> > table;
    std::vector<Message> pushes;
};

// The level that follows the experience in each record of a list: field
// `level` rises to the level of `table` that field `exp` has reached.
struct ListLevels {
    std::string list;
    size_t level = 0;
    size_t exp = 0;
    std::vector<std::pair<unsigned long long, unsigned long long> > table;
};

// A record of a state list: its fields, written as the list is sent (a record
// gained by a request: the bytes it was sent with), and listed only while the
// value `whileValue` is above 0 when one is named.
struct ListRecord {
    Message fields;
    std::string whileValue;
};

// The state part of a scenario (README.md, "state").
struct StateDefinition {
    bool present = false;
    std::map<std::string, unsigned long long> values;
    // Values (also in `values`) that go back to these numbers at each local midnight.
    std::map<std::string, unsigned long long> daily;
    std::map<std::string, std::vector<ListRecord> > lists;
    std::vector<Recovery> recoveries;
    Levels levels;
    std::vector<ListLevels> listLevels;
    std::vector<StateRef> refs;  // those of the recoveries' pushes
};

// The account server's part of a scenario (README.md, "account").
struct DemoGameServer {
    int id = 0;
    std::string name;
    int status = 2;
    std::string address = "127.0.0.1";
    int port = 0;  // 0: the demo game server's own port
};

struct DemoAccount {
    std::string account;
    std::string password;  // as typed
    unsigned int accid = 0;
    std::vector<int> history;  // recent server ids, most recent first
};

struct DemoFile {
    std::string path;  // as requested, without the leading "/"
    std::string body;
};

struct AccountScenario {
    bool present = false;
    std::vector<DemoGameServer> servers;
    std::vector<DemoAccount> accounts;
    // The update_info reply.
    std::string updateType = "0";
    std::string updateVersion;
    std::string updateUrl;
    std::vector<DemoFile> files;
};

class Scenario {
public:
    // False with `error` naming the file and the place of the first fault.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);

    // The rule answering a request: the one whose payload matches exactly,
    // else the one with the longest matching prefix, else the one for any
    // payload; null when none.
    const Rule* find(unsigned short request, const Bytes& payload) const;

    // Takes the rules of `later` over this one's: a rule for the same request
    // and payload (or both for any payload) replaces this one's, the others
    // are added; its heartbeat setting applies when it gives one, and its
    // state when it has one (keeping this one's lists when it gives none).
    void overlay(const Scenario& later);

    // Whether every state name the rules and recoveries use is a value of the
    // state (that recovers where it must); false with `error` naming the first
    // that is not. parse() checks a file that has a state part itself; a file
    // without one may use the names of an earlier file's state.
    bool checkState(std::string& error) const;

    bool heartbeat() const { return m_heartbeat; }
    const std::vector<Rule>& rules() const { return m_rules; }
    const AccountScenario& account() const { return m_account; }
    const StateDefinition& state() const { return m_state; }

private:
    bool parseFile(const std::string& text, const std::string& name, int depth, std::string& error);

    bool m_heartbeat = true;
    bool m_heartbeatGiven = false;
    std::vector<Rule> m_rules;
    AccountScenario m_account;
    StateDefinition m_state;
};

// The state's values as requests change them and time passes. Times are the
// server's clock in seconds.
class State {
public:
    State() {}
    State(const StateDefinition& definition, unsigned long long now);

    unsigned long long value(const std::string& name) const;  // 0 when unknown
    // The time of the next recovery point of `name`; one period after `now`
    // while the value is not recovering.
    unsigned long long next(const std::string& name, unsigned long long now) const;

    // Puts the daily values back when `now` is on another local day, and raises
    // the values whose recovery points are due by `now`; the frames of the
    // points' pushes, in order.
    Bytes advance(unsigned long long now);
    // Applies every change or none: null when applied, else the first change
    // that would leave its range. `payload` is the request's, for the changes
    // counted by it.
    const Change* apply(const std::vector<Change>& changes, const Bytes& payload, unsigned long long now);
    // Raises the level to the one its experience has reached; true when it rose.
    bool raiseLevel();
    // Raises the level of each record of the lists with levels to the one its experience has reached.
    void raiseListLevels();
    const Levels& levels() const { return m_levels; }

    // Keeps the payload of the last request of each id, for the fields that
    // repeat what a request carried.
    void heard(unsigned short request, const Bytes& payload) { m_heard[request] = payload; }

    // The payload of `m` sent at `now`: its clocks, its state fields, the
    // fields taken from earlier requests and the records of its lists; the
    // records it adds to lists go to `gained` when given.
    Bytes payload(const Message& m, unsigned long long now,
                  std::vector<std::pair<std::string, ListRecord> >* gained = nullptr) const;
    // The wire frame of `m` sent at `now`.
    Bytes frame(const Message& m, unsigned long long now) const;
    // The frame of `m` sent at `now`, its records added to their lists; none
    // while its `whileValue` is 0 or its `unlessValue` above 0.
    Bytes send(const Message& m, unsigned long long now);

private:
    struct Slot {
        unsigned long long value = 0;
        bool recovers = false;
        Recovery recovery;
        bool running = false;  // below `upto`, a point pending at `next`
        unsigned long long next = 0;
    };
    void settle(Slot& slot, unsigned long long now);

    unsigned long long keyOf(const ListRecord& r, unsigned long long now) const;
    typedef std::map<std::string, std::vector<ListRecord> > Lists;
    // The number an operand stands for, `width` bytes wide where the payload
    // gives it; false when there is none (a payload too short, no such record).
    bool operand(const Operand& o, int width, const Lists& lists, const Bytes& request, const Bytes* outer,
                 const Message* outerShape, unsigned long long now, unsigned long long& out) const;
    // The name of a keyed value: its prefix followed by the number its key
    // stands for; false when the key stands for none.
    bool keyedName(const Operand& o, const Lists& lists, const Bytes& request, const Bytes* outer,
                   const Message* outerShape, unsigned long long now, std::string& name) const;
    bool meets(const ListRecord& r, const std::vector<Condition>& where, const Lists& lists, const Bytes& request,
               const Bytes* outer, const Message* outerShape, unsigned long long now) const;
    // The records of `field`'s list as it writes them, with `outer` the bytes
    // of the record whose layout holds it.
    Bytes listBytes(const ListField& field, size_t room, const Bytes* outer, const Message* outerShape,
                    unsigned long long now) const;
    // Each record of `field`'s list that it writes, as it writes it, while
    // the records so far fit in `room` bytes.
    std::vector<Bytes> recordsBytes(const ListField& field, size_t room, const Bytes* outer, const Message* outerShape,
                                    unsigned long long now) const;

    std::map<std::string, Slot> m_slots;
    std::map<std::string, std::vector<ListRecord> > m_lists;
    std::map<unsigned short, Bytes> m_heard;
    Levels m_levels;
    std::vector<ListLevels> m_listLevels;
    // The records (list and key) whose level the last request raised.
    std::set<std::pair<std::string, unsigned long long> > m_rose;
    std::map<std::string, unsigned long long> m_daily;
    long long m_day = 0;             // the local day of the last advance
    unsigned long long m_start = 0;  // the clock the state started at
};

// What the demo game server sends for one request.
struct Answer {
    Bytes frames;
    bool matched = false;             // a rule or the built-in heartbeat took it
    const Change* refusal = nullptr;  // the change that refused it
    bool close = false;               // close the connection after writing the frames
};

// A scenario being played: its rules answer requests against its state.
class Responder {
public:
    Responder(const Scenario& scenario, unsigned long long now);

    // The answer to a request at `now`, after the recovery pushes due by then.
    Answer answer(unsigned short request, const Bytes& payload, unsigned long long now);
    // The recovery pushes due by `now`.
    Bytes tick(unsigned long long now) { return m_state.advance(now); }
    const State& state() const { return m_state; }

private:
    Scenario m_scenario;
    State m_state;
};

// In the process's time zone: the local midnight of the day `now` falls on
// plus `seconds` on the clock face (43200 is noon also on a day the clocks
// change), and the seconds after midnight on the clock face of `now`.
long long LocalDayTime(unsigned long long now, long long seconds);
long long LocalSecondsOfDay(unsigned long long now);

// "0A 1b" / "0a1b" -> bytes; false on an odd count or a non-hex character.
bool ParseHex(const std::string& text, Bytes& out);
// Uppercase hex, no separators.
std::string HexText(const Bytes& bytes);

}  // namespace zrdemo

#endif
