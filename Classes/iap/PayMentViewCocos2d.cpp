/*
 * Ties the purchase controller and the transaction observer together for the game code. Creating
 * the instance also connects the observer to the payment queue, so sharedPayMentView must run
 * before store transactions can reach it.
 */
#include "PayMentViewCocos2d.h"

#include "MyStoreObserver.h"
#include "PaymentViewController.h"

#include "Common/ZR_Settings.h"

#include "PaymentQueue.h"

PayMentViewCocos2d* PayMentViewCocos2d::s_PayMent = nullptr;

PayMentViewCocos2d* PayMentViewCocos2d::sharedPayMentView()
{
    if (!s_PayMent) s_PayMent = new PayMentViewCocos2d();
    return s_PayMent;
}

PayMentViewCocos2d::PayMentViewCocos2d()
    : m_pViewController(new PaymentViewController())
    , m_pObserver(MyStoreObserver::instance())
{
    // The stand-in store answers from the settings' script when one is given.
    ZR_Settings* settings = ZR_Settings::getInstance();
    PaymentQueue::defaultQueue()->loadScript(settings->getString("store.stub_products"),
                                             settings->getString("store.stub_outcome"));
    // Comes after loadScript, so the script is in place before the observer can receive a
    // transaction.
    PaymentQueue::defaultQueue()->addTransactionObserver(m_pObserver);
}

void PayMentViewCocos2d::removeCoord(const char* receipt)
{
    m_pObserver->finishTransactionByRec(receipt);
}
