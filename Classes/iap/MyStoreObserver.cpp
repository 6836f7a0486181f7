/*
 * Takes store transactions from the payment queue and settles each by its state. A purchased one
 * is kept in m_pArray and its receipt sent to the game server; it is finished only when
 * finishTransactionByRec is called with that receipt. Failed and restored transactions are
 * finished at once. Alerts name this object as delegate, so closing one also clears the game's
 * messages.
 */
#include "MyStoreObserver.h"

#include "PaymentViewController.h"

#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

USING_NS_CC;

MyStoreObserver* MyStoreObserver::instance()
{
    static MyStoreObserver* s_instance = new MyStoreObserver();
    return s_instance;
}

// Null entries are skipped, and a transaction still in the purchasing state is only logged.
void MyStoreObserver::updatedTransactions(const std::vector<PaymentTransactionPtr>& transactions)
{
    CCLog("updatedTransactions");
    for (const PaymentTransactionPtr& t : transactions) {
        if (!t) continue;
        switch (t->state) {
        case PaymentTransaction::kPurchasing:
            CCLog("-----商品添加进列表 --------");
            break;
        case PaymentTransaction::kPurchased:
            CCLog("-----交易成功 --------");
            completeTransaction(t);
            break;
        case PaymentTransaction::kFailed:
            CCLog("-----交易失败 --------");
            failedTransaction(t);
            break;
        case PaymentTransaction::kRestored:
            CCLog("-----已经购买过该商品 --------");
            restoreTransaction(t);
            break;
        }
    }
}

void MyStoreObserver::completeTransaction(const PaymentTransactionPtr& transaction)
{
    // Stored before the receipt goes out, so that the reply finds the transaction waiting.
    m_pArray.push_back(transaction);
    putStringToItunes(transaction->receipt);
    CCLog("zr_log_ store purchase sent: %s", transaction->productIdentifier.c_str());
}

void MyStoreObserver::failedTransaction(const PaymentTransactionPtr& transaction)
{
    CCLog("err %d", transaction->errorCode);
    // A failed transaction has nothing to wait for, so it leaves the queue whatever the error
    // code; the code only decides between clearing the messages and showing an alert.
    PaymentQueue::defaultQueue()->finishTransaction(transaction);
    if (transaction->errorCode == 2) {
        ZR_Message::removeALLMessage();
    } else {
        PaymentViewController::showAlert("Alert", "You can‘t purchase in app store（购买失败，请重新尝试购买～）",
                                         "Close（关闭）", 100, this);
    }
}

void MyStoreObserver::restoreTransaction(const PaymentTransactionPtr& transaction)
{
    // The product is looked up under the original purchase when there is one, but the transaction
    // finished below is the restored one from the queue.
    const PaymentTransactionPtr& original = transaction->original ? transaction->original : transaction;
    provideContent(original->productIdentifier);
    PaymentQueue::defaultQueue()->finishTransaction(transaction);
}

void MyStoreObserver::finishTransactionByRec(const char* receipt)
{
    if (!receipt) return;
    for (std::vector<PaymentTransactionPtr>::iterator it = m_pArray.begin(); it != m_pArray.end(); ++it) {
        // Compares the text of the receipts, not pointers. A null or unknown receipt leaves the
        // list as it is.
        if ((*it)->receipt == receipt) {
            // This copy keeps the transaction alive, since erase destroys the list's own pointer
            // and makes the iterator invalid.
            PaymentTransactionPtr t = *it;
            m_pArray.erase(it);
            PaymentQueue::defaultQueue()->finishTransaction(t);
            return;
        }
    }
}

void MyStoreObserver::provideContent(const std::string& productIdentifier)
{
    CCArray* offers = ZR_RoleData::getInstance()->getPayArray();
    for (unsigned int i = 0; offers && i < offers->count(); ++i) {
        ZR_PayTemplete* offer = dynamic_cast<ZR_PayTemplete*>(offers->objectAtIndex(i));
        // The identifier must be the offer's id in plain decimal: id 101 matches "101" but not
        // "0101".
        if (offer && std::to_string(offer->getID()) == productIdentifier) {
            CCLog("buy scceed.");
            return;
        }
    }
    // A static method has no object of its own, so the shared instance serves as delegate.
    PaymentViewController::showAlert("Alert", "You can‘t purchase in app store（购买失败，请重新尝试购买～）",
                                     "Close（关闭）", 100, instance());
}

void MyStoreObserver::putStringToItunes(const std::string& receipt)
{
    // The receipt proves a payment: only its size goes to the log.
    CCLog("iapData: %u bytes", (unsigned)receipt.size());
    ZR_RoleData::getInstance()->cs_role_pay_ios(receipt.c_str(), "unkown");
}

void MyStoreObserver::alertViewWillDismiss(const AlertView&, int)
{
    ZR_Message::removeALLMessage();
}

void MyStoreObserver::alertViewDidDismiss(const AlertView& alert, int buttonIndex)
{
    if (alert.tag == 100 && buttonIndex == 0) ZR_Message::removeALLMessage();
}
