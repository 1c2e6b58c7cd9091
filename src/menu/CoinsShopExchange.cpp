/*
 * Passes the tapped amount on to UIManager, which holds the wallet.
 */
#include "menu/CoinsShopExchange.h"

#include "menu/UIManager.h"

void CoinsShopExchange::ExangeDiamonds(int amount) { uiMan->ExchangeCoins(amount); }
