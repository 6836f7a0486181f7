#ifndef __ZR_REWARDROWS_H__
#define __ZR_REWARDROWS_H__

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCNode;
}

// The numbered rows of a reward pop-up's layout: "node<d>" is a row, "name<d>"
// its label and "<holder><d>" takes the reward's picture, d one digit from
// the first row's. Keeps what it binds retained.
class ZR_RewardRows
{
public:
    enum { kMaxRows = 10 };

    // A picture of the reward with this template id; null when it can't be made.
    typedef cocos2d::CCNode* (*PictureMaker)(unsigned short id);

    ZR_RewardRows(int count, int first, const char* holderPrefix);
    ~ZR_RewardRows();

    // Binds a row member (the node when it is of the member's class, else
    // nothing); false for a name that is no row member.
    bool bind(const char* memberName, cocos2d::CCNode* node);

    // Hides every row, then shows one a reward (RewardTempleteValue) in order:
    // the picture replaces the holder's children and the label reads
    // "<name>*<count>". A reward whose row node is unbound is passed over
    // unless fillUnboundRows.
    void fill(cocos2d::CCArray* rewards, bool fillUnboundRows, PictureMaker itemPicture, PictureMaker gerPicture);

    int count() const { return m_count; }
    cocos2d::CCLabelTTF* nameAt(int index) const { return m_pNames[index]; }

private:
    ZR_RewardRows(const ZR_RewardRows&);
    ZR_RewardRows& operator=(const ZR_RewardRows&);

    int m_count;
    int m_first;
    const char* m_pHolderPrefix;
    cocos2d::CCNode* m_pRows[kMaxRows];
    cocos2d::CCLabelTTF* m_pNames[kMaxRows];
    cocos2d::CCNode* m_pHolders[kMaxRows];
};

// Gives every control of a layout, at any depth, this touch priority: a
// window's buttons answer ahead of its lists, a list row's ahead of the scroll
// view it stands in.
void ZR_RaiseControls(cocos2d::CCNode* node, int priority);

#endif
