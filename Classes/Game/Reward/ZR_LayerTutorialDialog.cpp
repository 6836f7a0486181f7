#include "ZR_LayerTutorialDialog.h"

#include "ZR_TutorialManager.h"

USING_NS_CC;

namespace {

const size_t kMaxTextBytes = 1023;

}  // namespace

ZR_LayerTutorialDialog::ZR_LayerTutorialDialog()
    : m_bLeft(true)
{
}

ZR_LayerTutorialDialog* ZR_LayerTutorialDialog::create()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    ZR_TutorialTemplete* step = tutorial->getTempleteByID(tutorial->getCurTypeID(tutorial->getTutorialTpye()));
    return create(step ? step->getText() : "", true);
}

ZR_LayerTutorialDialog* ZR_LayerTutorialDialog::create(const char* text, bool isLeft)
{
    ZR_LayerTutorialDialog* dialog = new ZR_LayerTutorialDialog();
    if (dialog->init(text, isLeft))
    {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ZR_LayerTutorialDialog::init(const char* text, bool isLeft)
{
    if (!CCLayer::init())
        return false;
    m_text = text ? text : "";
    if (m_text.size() > kMaxTextBytes)
    {
        // Cut on a character boundary.
        size_t end = kMaxTextBytes;
        while (end > 0 && ((unsigned char)m_text[end] & 0xC0) == 0x80)
            --end;
        m_text.resize(end);
    }
    m_bLeft = isLeft;
    return true;
}
