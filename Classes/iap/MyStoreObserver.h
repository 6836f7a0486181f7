#ifndef __MYSTOREOBSERVER_H__
#define __MYSTOREOBSERVER_H__

#include "AlertView.h"
#include "PaymentQueue.h"

#include <string>
#include <vector>

// The payment queue's transaction observer. A purchased transaction waits in
// m_pArray, unfinished, until the game server's reply names its receipt.
class MyStoreObserver : public PaymentTransactionObserver, public AlertViewDelegate
{
public:
    static MyStoreObserver* instance();

    virtual void updatedTransactions(const std::vector<PaymentTransactionPtr>& transactions);
    void completeTransaction(const PaymentTransactionPtr& transaction);
    void failedTransaction(const PaymentTransactionPtr& transaction);
    void restoreTransaction(const PaymentTransactionPtr& transaction);
    // Finishes the first waiting transaction whose receipt equals `receipt`.
    void finishTransactionByRec(const char* receipt);

    // Looks the product up in the role's pay table; alerts when it is not there.
    static void provideContent(const std::string& productIdentifier);
    // Sends the receipt to the game server.
    static void putStringToItunes(const std::string& receipt);

    virtual void alertViewWillDismiss(const AlertView& alert, int buttonIndex);
    virtual void alertViewDidDismiss(const AlertView& alert, int buttonIndex);

    // The transactions waiting for the server, in completion order.
    const std::vector<PaymentTransactionPtr>& waiting() const { return m_pArray; }

private:
    MyStoreObserver() {}
    std::vector<PaymentTransactionPtr> m_pArray;
};

#endif
