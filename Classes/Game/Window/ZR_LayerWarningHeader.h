#ifndef __ZR_LAYERWARNINGHEADER_H__
#define __ZR_LAYERWARNINGHEADER_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCNodeLoaderListener.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
namespace extension { class CCScrollView; }
}
class SerBuffer;
class ZR_HeadMessage;

// Server broadcast ids the header shows.
enum
{
    kHeadMsgNotice = 10301,
    kHeadMsgTemplate = 10307,
    kHeadMsgTemplateParams = 10308,
    kHeadMsgBattleDrop = 10212,
    kHeadMsgBestCard = 30001,
    kHeadMsgGerUpRank = 30002,
    kHeadMsgItemUpRank = 30003,
    kHeadMsgItemUpRank2 = 30004
};

// The broadcast strip at the top of the main hub: queues the server's
// broadcasts in arrival order and scrolls them one at a time from the right
// edge of the strip past its left edge.
class ZR_LayerWarningHeader : public cocos2d::CCLayer,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCNodeLoaderListener
{
public:
    // More queued messages than this and a new broadcast is dropped.
    static const unsigned int kMaxQueued = 50;

    static ZR_LayerWarningHeader* create();

    ZR_LayerWarningHeader();
    virtual ~ZR_LayerWarningHeader();

    // Reads "ccbfiles/gui_warning_header.ccbi" and puts the scroll view into
    // its strip; false when the layout or its strip is missing.
    virtual bool init();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onNodeLoaded(cocos2d::CCNode* pNode, cocos2d::extension::CCNodeLoader* pNodeLoader);

    // Hides the header for good; the queue keeps running unseen.
    void onCommitClicked(cocos2d::CCObject* sender);

    // Socket handler of the broadcasts: decodes one into the queue.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Shows the next message unless one is on show.
    void goShowMessage(ZR_HeadMessage* message);
    // Drops the message on show and shows the next one that makes a line.
    void onPopItem();

    // A 10308 payload: template id, count, then the parameters. False when
    // the payload ends early; an unknown record code ends the list and keeps
    // the parameters read so far.
    bool sc_meesage_bc_id2(SerBuffer* buffer, ZR_HeadMessage* message);
    // One parameter of a 10308 list (autoreleased text or ZR_MessageSpItem);
    // null for an unknown record code or a parameter that ends early.
    cocos2d::CCObject* getStringBuffer(SerBuffer* buffer);

    // Line builders: each puts one line into the strip and starts its scroll.
    // The message-based ones return false when the message makes no line.
    void setHeaderString(const char* text);
    bool sc_meesage_bc_id(ZR_HeadMessage* message);
    bool sc_meesage_bc_id2(ZR_HeadMessage* message);
    bool sc_battle_broadcaset_get_item(ZR_HeadMessage* message);
    bool sc_message_best_card(ZR_HeadMessage* message);
    bool sc_message_ger_upLevel(ZR_HeadMessage* message);
    bool sc_message_item_uprank(ZR_HeadMessage* message);
    bool sc_message_item_uprank2(ZR_HeadMessage* message);

    // The text of a row of "xml/head_notice_message.xml"; "" when there is none.
    void getMessageByID(short id, std::string& out);
    // The label of one 10308 parameter; null for an object of another class.
    cocos2d::CCLabelTTF* getLabel(cocos2d::CCObject* parameter);

    void onStartMessageMove(cocos2d::CCLabelTTF* head);
    void onMoevMessageOver(cocos2d::CCNode* head);

    // Waiting messages in arrival order; element 0 is on show while one is.
    cocos2d::CCArray* getMessageQueue() { return m_pQueue; }
    ZR_HeadMessage* getCurrentMessage() { return m_pCurrentMessage; }
    cocos2d::extension::CCScrollView* getScrollView() { return m_pScrollView; }
    cocos2d::CCNode* getRootNode() { return m_pRootNode; }
    // How far the current line travels past the left edge.
    float getLineWidth() const { return m_fLineWidth; }

private:
    enum ReadResult { kReadOk, kReadUnknownCode, kReadShort };

    bool readPayload(int id, SerBuffer* buffer, ZR_HeadMessage* message);
    ReadResult readParameter(SerBuffer* buffer, cocos2d::CCObject** out);
    bool showMessage(ZR_HeadMessage* message);

    cocos2d::CCLabelTTF* makeLabel(const std::string& text, const cocos2d::ccColor3B& colour);
    cocos2d::CCLabelTTF* makeLabel(const std::string& text);
    // A head label with the others laid after it as its children; starts the scroll.
    void showChain(cocos2d::CCLabelTTF* const* labels, unsigned int count);
    // The entry at index of the message's array, or null.
    static class ZR_MessageSpItem* entryAt(ZR_HeadMessage* message, unsigned int index);
    // A general's or an item's name, tinted by its quality and rank; " " for an unknown template.
    cocos2d::CCLabelTTF* gerNameLabel(ZR_MessageSpItem* entry);
    cocos2d::CCLabelTTF* itemNameLabel(ZR_MessageSpItem* entry, bool withPrefix);
    // "恭喜", the role's name, the deed and the name label, scrolled as one line.
    void showRankLine(ZR_HeadMessage* message, const char* deed, cocos2d::CCLabelTTF* name);

    cocos2d::CCLabelTTF* m_pInfoLabel;
    cocos2d::ccColor3B m_textColor;
    cocos2d::CCNode* m_pRootNode;
    float m_fLineWidth;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* m_pNode;

    cocos2d::CCArray* m_pQueue;
    ZR_HeadMessage* m_pCurrentMessage;
};

#endif
