#include "ZR_LayerChatList.h"

ZR_LayerChatList* ZR_LayerChatList::create(int)
{
    return nullptr;
}
