#include "ZR_LabelFit.h"

#include "base_nodes/CCNode.h"

namespace zr_window {

void fitLabelWidth(cocos2d::CCNode* label, float width)
{
    if (!label || width <= 0)
        return;
    const float textWidth = label->getContentSize().width;
    label->setScale(textWidth > width ? width / textWidth : 1.0f);
}

}  // namespace zr_window
