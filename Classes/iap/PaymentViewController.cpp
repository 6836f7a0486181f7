/*
 * Runs a purchase from product identifier to queued payment. setPayment checks that payments are
 * allowed and asks the queue for the product; the answer returns to productsResponse, which queues
 * the payment, or to productsRequestFailed. What happens to the payment afterwards is not handled
 * here.
 */
#include "PaymentViewController.h"

#include "Game/Window/ZR_Message.h"

#include "AppBundle.h"

#include "platform/CCCommon.h"

USING_NS_CC;

void PaymentViewController::setPayment(const std::string& productIdentifier)
{
    if (!PaymentQueue::defaultQueue()->canMakePayments()) {
        CCLog("不允许程序内付费购买");
        showAlert("Alert", "You can‘t purchase in app store（你没允许应用程序内购买）", "Close（关闭）", 100, this);
        return;
    }
    requestProductData(productIdentifier);
}

void PaymentViewController::requestProductData(const std::string& productIdentifier)
{
    // The request holds a single identifier, and this object receives the answer.
    PaymentQueue::defaultQueue()->requestProducts(std::vector<std::string>(1, productIdentifier), this);
}

void PaymentViewController::productsResponse(const std::vector<StoreProduct>& products,
                                             const std::vector<std::string>& invalidIdentifiers)
{
    for (const std::string& id : invalidIdentifiers) CCLog("invalid product id: %s", id.c_str());
    CCLog("product count: %u", (unsigned)products.size());
    // An unknown identifier can end here too: it is logged above, and the user sees the same alert
    // as for an empty answer.
    if (products.empty()) {
        showAlert("网络错误", "网络错误", AppBundle::shared()->localizedString("Close", ""), 100, this);
        return;
    }
    for (const StoreProduct& p : products) {
        CCLog("product: %s %s %s %s", p.description.c_str(), p.title.c_str(), p.price.c_str(), p.identifier.c_str());
        PaymentQueue::defaultQueue()->addPayment(p);
    }
}

void PaymentViewController::productsRequestFailed(const std::string& errorDescription)
{
    CCLog("product request failed: %s", errorDescription.c_str());
    // Tag 0 keeps alertViewDidDismiss from acting on this alert; alertViewWillDismiss ignores the
    // tag and still clears the messages.
    showAlert("Alert", errorDescription, AppBundle::shared()->localizedString("Close", ""), 0, this);
}

void PaymentViewController::alertViewWillDismiss(const AlertView&, int)
{
    ZR_Message::removeALLMessage();
}

void PaymentViewController::alertViewDidDismiss(const AlertView& alert, int buttonIndex)
{
    if (alert.tag == 100 && buttonIndex == 0) ZR_Message::removeALLMessage();
}

void PaymentViewController::showAlert(const std::string& title, const std::string& message, const std::string& button,
                                      int tag, AlertViewDelegate* delegate)
{
    AlertView alert;
    alert.title = title;
    alert.message = message;
    // The only button, so its index is 0, the one alertViewDidDismiss tests for.
    alert.buttons.push_back(button);
    alert.tag = tag;
    alert.delegate = delegate;
    AlertViews::shared()->show(alert);
}
