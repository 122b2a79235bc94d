#pragma once

#include "analysis/model/statemachine.h"
#include "analysis/model/tablemachine.h"

namespace quilbo {

// A table machine as a set of states: 通常 first, then 確変 if a table leads there, an ST
// for each length the tables give, a 時短 for each, and the 遊タイム's 時短 last. A hit
// without the support draws from the normal table, with it from the support table.
StateMachine stateMachineOf(const TableMachine& machine);

// The shop a table machine is played at, with the spins per 1000 yen that give back its balls
// a normal spin to the last bit.
ShopTerms shopTermsOf(const TableMachine& machine);

} // namespace quilbo
