/*
 * Checks that a step's tap moved the values the step says it should. Opening the ledger before the
 * tap parses the step's moves and notes the role's values, the bag and the screen's counters; from
 * then on the server's pushes are recorded as they come in. The check is then repeated until it
 * passes, fails or is told that this is the last look. It compares the pushed values with those
 * from before, with what the client holds, and with the labels of the role's header. One step is
 * open at a time, and listening has to start before the first tap that is to be judged.
 */
#include "WalkLedger.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "label_nodes/CCLabelTTF.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Role/ZR_RoleData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Indexed by Value, so the order must match that enum. These are also the words a step's moves use
// behind their sign, as in "-silver +count".
const char* const kValueNames[] = {"gold",    "silver", "reputation", "exp",  "energy", "explore",
                                   "rob",     "pvp",    "item",       "count", "later"};

// The pushes of the role's values: 10111 gold, 10112 bonus gold (both gold on
// hand), 10109 silver, 10110 reputation, 10108 experience, 10114 energy,
// 10115 explore times, 10116 arena tries, 10117 robbing attempts; the bag's
// 10613 new stacks, 10614 new counts, 10619 stacks gone.
const unsigned short kPushes[] = {10108, 10109, 10110, 10111, 10112, 10114, 10115, 10116, 10117, 10613, 10614, 10619};

// Turns a missing label or a null string into an empty text, so callers can compare and scan it
// without tests of their own.
std::string labelText(CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "";
}

}  // namespace

// Starts closed: pushes are dropped and a check passes at once until a step with moves has been
// opened.
Ledger::Ledger()
    : m_open(false)
    , m_index(0)
    , m_countSeen(false)
    , m_countRead(false)
    , m_countShown(0)
    , m_countDecoded(0)
    , m_bonusBefore(0)
    , m_bonusPushed(false)
    , m_bonus(0)
{
    std::memset(m_before, 0, sizeof(m_before));
}

// The client holds this object as the target of the pushes, so it has to be taken off the list
// before it goes. When the client is already gone, there is nothing to take it off.
Ledger::~Ledger()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kPushes) SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Registers this very object under each id with the same handler. It must stay at its address from
// here until it is destroyed.
void Ledger::listen()
{
    for (unsigned short id : kPushes)
        SocketClient::getInstance()->registerResponseObject(id, callfuncND_selector(Ledger::onPush), this);
}

// Records what the server sent and leaves the role data alone. The pushes carry whole values and
// not differences, so a later push of the same value replaces the earlier one. A read that fails
// records nothing, and the check then reports that no push came.
void Ledger::onPush(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b) return;
    if (!m_open) return;
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    unsigned long long u64 = 0;
    switch (id) {
    case 10108: if (b->ReadUINT64(&u64)) m_pushed[kExp] = (long long)u64; break;
    case 10109: if (b->ReadUINT32(&u32)) m_pushed[kSilver] = u32; break;
    case 10110: if (b->ReadUINT32(&u32)) m_pushed[kReputation] = u32; break;
    case 10111: if (b->ReadUINT32(&u32)) m_pushed[kGold] = u32; break;
    case 10112:
        // Kept apart from the plain gold, because gold on hand is the sum of the two and either
        // push may come without the other.
        if (b->ReadUINT32(&u32)) {
            m_bonusPushed = true;
            m_bonus = u32;
        }
        break;
    case 10114: if (b->ReadUINT16(&u16)) m_pushed[kEnergy] = u16; break;
    case 10115: if (b->ReadUINT8(&u8)) m_pushed[kExplore] = u8; break;
    case 10116: if (b->ReadUINT8(&u8)) m_pushed[kPvp] = u8; break;
    case 10117: if (b->ReadUINT8(&u8)) m_pushed[kRob] = u8; break;
    case 10613:
    case 10614:
    case 10619:
        // Records as the bag reads them: uid, type, level, rank, count, decay, exp;
        // uid and count; uid. A record cut short is dropped.
        if (!b->ReadUINT16(&u16)) break;
        // A short record ends the loop, but the complete ones before it stay recorded.
        for (unsigned int i = 0; i < u16; ++i) {
            unsigned short type = 0, number = 0, exp = 0;
            unsigned char level = 0, rank = 0;
            unsigned int decay = 0;
            if (!b->ReadUINT64(&u64)) break;
            // The fields are read in this order even though just the count is used, because the
            // next record's uid follows directly after them.
            if (id == 10613 && !(b->ReadUINT16(&type) && b->ReadUINT8(&level) && b->ReadUINT8(&rank) &&
                                 b->ReadUINT16(&number) && b->ReadUINT32(&decay) && b->ReadUINT16(&exp)))
                break;
            if (id == 10614 && !b->ReadUINT16(&number)) break;
            // A 10619 record has no count, so number is still 0 and the stack is noted as gone. If
            // uid 7 is pushed with 3 and later removed, it ends at 0.
            m_itemsPushed[u64] = number;
        }
        break;
    default: break;
    }
}

// What the client holds right now, to be set against the pushes. Items and the two counters give 0
// here, as they are read from the bag and from the screen instead.
long long Ledger::roleValue(Value value)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    switch (value) {
    case kGold: return role->getGoldOnHand();
    case kSilver: return role->getCoin();
    case kReputation: return role->getReputation();
    case kExp: return (long long)role->getEXP();
    case kEnergy: return role->getEnergy();
    case kExplore: return role->getDiscoveryTimes();
    case kRob: return role->getPlunderTimes();
    case kPvp: return role->getPVPTimes();
    default: return 0;
    }
}

// If a uid 7 with 3 pieces sits in the bag twice, it counts as 6 here; the push says 3, and the
// check fails on the difference. A missing bag gives an empty map.
std::map<unsigned long long, long long> Ledger::bagCounts()
{
    // Every record of a uid adds up: a new stack the bag already held would count twice.
    std::map<unsigned long long, long long> counts;
    CCArray* bag = ItemManager::getInstance()->getItemDataArray();
    for (unsigned int i = 0; bag && i < bag->count(); ++i)
        if (ItemData* item = dynamic_cast<ItemData*>(bag->objectAtIndex(i)))
            counts[item->getItemUID()] += item->getItemNumber();
    return counts;
}

// Must run before the tap, as it takes the values to compare with. It closes the ledger first and
// opens it at the very end, so after a false return, with the reason in why, pushes are ignored
// and nothing is judged.
bool Ledger::open(const Step& step, size_t index, std::string& why)
{
    m_open = false;
    m_moves.clear();
    m_pushed.clear();
    m_bonusPushed = false;
    m_itemsPushed.clear();
    std::istringstream words(step.moves ? step.moves : "");
    std::string word;
    while (words >> word) {
        // "-silver" gives sign -1 and the value kSilver. A word without a sign gives 0, which
        // skips the search for the name and so has the word refused below.
        const int sign = word[0] == '+' ? 1 : word[0] == '-' ? -1 : 0;
        int value = kValues;
        for (int v = 0; v < kValues && sign; ++v)
            if (word.compare(1, std::string::npos, kValueNames[v]) == 0) value = v;
        // A move of a counter needs the function that reads it. Refusing it here keeps the check
        // from calling an empty function.
        if (value == kValues || (value == kCount && !step.counter) || (value == kLater && !step.laterCounter)) {
            why = "the step's moves name \"" + word + "\", no value it has";
            return false;
        }
        m_moves.push_back({(Value)value, sign});
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The slot for items gets 0 here and is filled in by the check, which learns from the pushes
    // which stacks to count.
    for (int v = 0; v < kCount; ++v) m_before[v] = roleValue((Value)v);
    m_bonusBefore = role->getGoldBoune();
    m_bagBefore = bagCounts();
    m_counter = step.counter;
    m_countSeen = false;
    m_countRead = false;
    // A step that has a counter must have it readable now, even if its moves don't name it. Just
    // the shown number is kept as the one from before.
    if (m_counter) {
        long long decoded = 0;
        if (!m_counter(m_before[kCount], decoded)) {
            why = "the screen's counter can't be read before the tap";
            return false;
        }
    }
    m_later = step.laterCounter;
    // Unlike the counter above, this one may be unreadable before the tap, as its screen may not
    // be up yet. The decoded value then stands in for the shown one.
    if (m_later) {
        long long shown = 0;
        long long decoded = 0;
        m_before[kLater] = m_later(shown, decoded) ? shown : decoded;
    }
    m_stepName = step.name;
    m_index = index;
    // A step without moves opens successfully but leaves the ledger closed, so its check passes at
    // once.
    m_open = !m_moves.empty();
    return true;
}

// Meant to be called again while it returns kWaiting. With last set it doesn't wait but passes or
// fails. Either result of an open step closes the ledger and fills text; a further call then just
// returns kPassed.
Ledger::Result Ledger::check(bool last, std::string& text)
{
    if (!m_open) return kPassed;
    // A counter shown on one screen only is judged by what it showed there, should
    // that screen have gone by the look that settles it.
    long long shown = 0;
    long long held = 0;
    const bool countRead = m_counter && m_counter(shown, held);
    // Remembers that the counter was readable at least once since the tap, which decides between
    // the two messages below.
    m_countRead = m_countRead || countRead;
    if (countRead && shown != m_before[kCount]) {
        m_countSeen = true;
        m_countShown = shown;
        m_countDecoded = held;
    }
    // Each owner of a message is handed it on a frame of its own: the role data
    // and the header may hear a push some frames after the ledger did.
    if (!last && SocketClient::getInstance()->pendingResponseCount() > 0) return kWaiting;
    const std::string at = "the tap at step " + std::to_string(m_index + 1) + " (" + m_stepName + ") ";
    std::string moved;
    for (const Move& move : m_moves) {
        const char* name = kValueNames[move.value];
        long long after = 0;
        long long decoded = 0;
        std::string fault;
        if (move.value == kCount) {
            const bool read = m_counter(after, decoded);
            // The screen has gone, but a changed number was seen on it. From 5 before and 4 seen,
            // after becomes 4, and it is compared with what the client had decoded at that same
            // look.
            if (!read && m_countSeen) {
                after = m_countShown;
                decoded = m_countDecoded;
            }
            if (!read && !m_countSeen)
                fault = m_countRead ? "the screen's counter stayed at " + std::to_string(m_before[kCount]) +
                                          " while the screen showed it"
                                    : "the screen's counter could not be read after it";
            else if (after == m_before[kCount]) fault = "the screen's counter stayed at " + std::to_string(after);
        } else if (move.value == kLater) {
            if (!m_later(after, decoded)) fault = "no later screen has shown its counter";
            else if (after == m_before[kLater]) fault = "the later screen's counter stayed at " + std::to_string(after);
        } else if (move.value == kItem) {
            // The stacks the pushes named: their counts then, as pushed, and as the bag holds them.
            long long before = 0;
            const std::map<unsigned long long, long long> bag = bagCounts();
            auto countIn = [](const std::map<unsigned long long, long long>& counts, unsigned long long uid) {
                auto held = counts.find(uid);
                // A stack that isn't in the map counts as 0: a new one before the tap, or a
                // removed one after it.
                return held == counts.end() ? 0LL : held->second;
            };
            // Sums just the stacks that were pushed. If uid 7 had 5 pieces and the push says 3,
            // that makes 5 -> 3, and the bag must hold 3 of it by now.
            for (const auto& pushed : m_itemsPushed) {
                before += countIn(m_bagBefore, pushed.first);
                after += pushed.second;
                decoded += countIn(bag, pushed.first);
            }
            m_before[kItem] = before;
            if (m_itemsPushed.empty()) fault = "no push of the bag's items came after it";
            else if (after == before) fault = "the pushes kept the items they name at " + std::to_string(after);
        } else if (move.value == kGold ? m_pushed.count(kGold) || m_bonusPushed : m_pushed.count(move.value)) {
            // A half of the gold that wasn't pushed keeps its old value. With 100 on hand, 30 of
            // it bonus, a lone bonus push of 10 gives 100 - 30 + 10 = 80.
            after = move.value == kGold ? (m_pushed.count(kGold) ? m_pushed[kGold] : m_before[kGold] - m_bonusBefore) +
                                              (m_bonusPushed ? m_bonus : m_bonusBefore)
                                        : m_pushed[move.value];
            decoded = roleValue(move.value);
            if (after == m_before[move.value])
                fault = std::string("the pushes kept ") + name + " at " + std::to_string(after);
        } else {
            fault = std::string("no push of ") + name + " came after it";
        }
        // The product is negative when the change goes against the sign. For "-silver", 500 to 450
        // gives -50 * -1 = 50 and passes, while 500 to 550 gives -50 and is a fault. No change at
        // all was caught above.
        if (fault.empty() && (after - m_before[move.value]) * move.sign < 0)
            fault = std::string(name) + " went from " + std::to_string(m_before[move.value]) + " to " +
                    std::to_string(after) + ", the other way";
        if (!fault.empty()) {
            // It may move still; on the last look it has not.
            if (!last) return kWaiting;
            text = at + "did not move what it should: " + fault;
            m_open = false;
            return kFailed;
        }
        // Fails without waiting for another look: by now either no responses were pending or this
        // is the last look, so the client should have taken the push in.
        if (decoded != after) {
            text = at + (move.value >= kCount   ? "left the screen's counter at " + std::to_string(after) +
                                                      ", what the client decoded says " + std::to_string(decoded)
                         : move.value == kItem ? "pushed " + std::to_string(after) +
                                                      " of the items it names, the bag holds " + std::to_string(decoded)
                                               : std::string("pushed ") + name + " " + std::to_string(after) +
                                                      ", the role data holds " + std::to_string(decoded));
            m_open = false;
            return kFailed;
        }
        moved += std::string(moved.empty() ? "" : ", ") + name + " " + std::to_string(m_before[move.value]) + " -> " +
                 std::to_string(after);
    }
    // Reached once every move is in order. The labels may still lag behind the role data, so a
    // difference is final just on the last look.
    const std::string header = headerMismatch();
    if (!header.empty()) {
        if (!last) return kWaiting;
        text = at + "left the header behind: " + header;
        m_open = false;
        return kFailed;
    }
    text = "step " + std::to_string(m_index + 1) + " (" + m_stepName + ") moved " + moved;
    m_open = false;
    return kPassed;
}

// Returns an empty text when the labels agree, and also when no header is on stage or it isn't
// running, so such screens are not held against the step.
std::string Ledger::headerMismatch()
{
    ZR_LayerRoleInfoHeader* header = onStage<ZR_LayerRoleInfoHeader>();
    if (!header || !header->isRunning()) return "";
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int level = role->getLevel();
    // The header shows experience within the level. With 1250 in total, 1000 for the level before
    // and 1600 for this one, the label must read "250/600".
    const long long previous = (long long)role->getExpByLevel(level - 1);
    // Both arrays follow the order of Value from kGold to kEnergy, because one index serves them
    // and the names. A change in one has to be made in the other.
    CCLabelTTF* const labels[] = {header->getGoldLabel(), header->getCoinLabel(), header->getReputationLabel(),
                                  header->getExpLabel(), header->getEnergyLabel()};
    // Silver goes through the role data's own number formatting, so it is compared in that form
    // and not as plain digits.
    const std::string held[] = {
        std::to_string(role->getGoldOnHand()), role->getNumChangeShow(role->getCoin()),
        std::to_string(role->getReputation()),
        std::to_string((long long)role->getEXP() - previous) + "/" +
            std::to_string((long long)role->getExpByLevel(level) - previous),
        std::to_string((int)role->getEnergy()) + "/" + std::to_string((int)role->getEnergyMax())};
    std::string out;
    for (int v = kGold; v <= kEnergy; ++v)
        if (labels[v] && labelText(labels[v]) != held[v])
            out += std::string(out.empty() ? "" : ", ") + kValueNames[v] + " shows \"" + labelText(labels[v]) +
                   "\", the role data " + "\"" + held[v] + "\"";
    return out;
}

// Builds a counter that reads a number off a label and sets the client's value beside it. From
// "3/10", which 0 takes 3 and which 1 takes 10; a negative or too large which takes the last
// number.
std::function<bool(long long&, long long&)> labelCounter(std::function<CCLabelTTF*()> label,
                                                         std::function<long long()> decoded, int which)
{
    // Captures by value, since the functions passed in are gone by the time the step's counter is
    // called.
    return [label, decoded, which](long long& shown, long long& held) {
        CCLabelTTF* l = label();
        // A hidden label counts as unreadable, just like a missing one, so an old text on it isn't
        // taken for a shown number.
        const std::string text = l && l->isVisible() ? labelText(l) : "";
        std::vector<long long> numbers;
        for (size_t i = 0; i < text.size();) {
            // Anything but a digit separates numbers: "1,234" is read as 1 and 234, and a minus
            // sign is skipped.
            if (!std::isdigit((unsigned char)text[i])) {
                ++i;
                continue;
            }
            long long n = 0;
            while (i < text.size() && std::isdigit((unsigned char)text[i])) n = n * 10 + (text[i++] - '0');
            numbers.push_back(n);
        }
        // Without a number both outputs stay as they were and decoded() isn't called, so it may
        // rely on the label's screen being there.
        if (numbers.empty()) return false;
        shown = which < 0 ? numbers.back() : which < (int)numbers.size() ? numbers[which] : numbers.back();
        held = decoded();
        return true;
    };
}

}  // namespace walk
