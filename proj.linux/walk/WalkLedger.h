#ifndef __ZR_WALK_LEDGER_H__
#define __ZR_WALK_LEDGER_H__

// What a step that spends or wins moves: the role's values the server pushes
// (gold, silver, reputation, experience, energy, explore times, robbing
// attempts, arena tries), the bag's stacks the item pushes name, the hub
// header's labels, the screen's own counter
// and one that a screen the road comes back to shows. The walk opens the
// ledger when it taps such a step's button and checks it at the settled steps
// after, until every value has moved.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

#include "WalkSteps.h"

namespace cocos2d { class CCLabelTTF; class CCNode; }

namespace walk {

class Ledger : public cocos2d::CCObject
{
public:
    enum Result { kWaiting, kPassed, kFailed };

    Ledger();
    virtual ~Ledger();

    // Hears the role pushes (again: a reconnect clears every registration).
    void listen();
    bool isOpen() const { return m_open; }
    // Reads the values `step` moves before its tap; false (and `why`) when its
    // `moves` names no known value or its counter can't be read.
    bool open(const Step& step, size_t index, std::string& why);
    // Whether every value has moved as the pushes and the client's decoding
    // say: kWaiting while one has not moved yet (kFailed instead when `last`,
    // the ledger's last look), with `text` saying what moved or what is wrong.
    Result check(bool last, std::string& text);
    // The header labels the running scene shows against the role data; "" when
    // they agree or no header is on stage.
    static std::string headerMismatch();

    void onPush(cocos2d::CCNode* sender, void* data);

private:
    enum Value { kGold, kSilver, kReputation, kExp, kEnergy, kExplore, kRob, kPvp, kItem, kCount, kLater, kValues };
    struct Move {
        Value value;
        int sign;  // +1 wins, -1 spends
    };
    static long long roleValue(Value value);
    // The counts the bag holds, by stack uid.
    static std::map<unsigned long long, long long> bagCounts();

    bool m_open;
    std::string m_stepName;
    size_t m_index;
    std::vector<Move> m_moves;
    std::function<bool(long long& shown, long long& decoded)> m_counter;
    // The counter as last read once it had moved: what the screen showed before it went.
    bool m_countSeen;
    bool m_countRead;  // read at a look after the tap, moved or not
    long long m_countShown;
    long long m_countDecoded;
    std::function<bool(long long& shown, long long& decoded)> m_later;
    long long m_before[kValues];
    long long m_bonusBefore;  // bonus gold, spent with gold
    // The latest pushed value since the tap, by value (gold: 10111 alone).
    std::map<int, long long> m_pushed;
    bool m_bonusPushed;
    long long m_bonus;
    // The bag before the tap (uid to count), and the counts the item pushes
    // since gave the stacks they name (0: deleted).
    std::map<unsigned long long, long long> m_bagBefore;
    std::map<unsigned long long, long long> m_itemsPushed;
};

// A step's counter: the first whole number `label` shows (-1 picks the last
// one), against what `decoded` says the client holds for it; not shown while
// `label` gives null or a text without a number.
std::function<bool(long long&, long long&)> labelCounter(std::function<cocos2d::CCLabelTTF*()> label,
                                                         std::function<long long()> decoded, int which = 0);

}  // namespace walk

#endif
