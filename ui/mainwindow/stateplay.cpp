#include "ui/mainwindow/stateplay.h"

#include <cassert>
#include <utility>

#include "engine/history.h"
#include "engine/hit.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

constexpr int normalColumn = 0;
constexpr int highColumn = 1;

DisplayField cell(int column, int row) {
    return column == normalColumn ? lblNor(row) : lblKak(row);
}

// The balls on hand add up fractions of a ball; a sum a rounding short of a whole ball counts
// as that ball.
std::int64_t wholeBalls(double balls) {
    return floorInt(balls + 1e-9);
}

} // namespace

std::string stateModeText(const StateMachine& machine, const LivePlay& play) {
    const std::string& name = machine.states[static_cast<std::size_t>(play.state())].name;
    if (const auto spins = play.spinsLeft())
        return name + u8" 残り " + formatNumber(*spins) + u8"回";
    if (const auto hits = play.hitsLeft())
        return name + u8" 当たり残り " + formatNumber(*hits) + u8"回";
    if (const auto toYuTime = play.spinsToYuTime(); toYuTime && play.state() == 0)
        return u8"遊タイムまで " + formatNumber(*toYuTime) + u8"回";
    return name;
}

StatePlay::StatePlay(MachineDocument machine, const SettingsRecord& settings)
    : document_(std::move(machine))
    , settings_(settings)
    , live_(document_.machine, document_.shop) {}

const MachineState& StatePlay::state(int index) const {
    return document_.machine.states[static_cast<std::size_t>(index)];
}

int StatePlay::columnOf(int index) const {
    const double odds = state(index).odds;
    return odds > 0 && odds < state(0).odds ? highColumn : normalColumn;
}

double StatePlay::secondsPerSpin(int index) const {
    const MachineState& of = state(index);
    const std::int64_t perHour = of.spinsPerHour > 0 ? of.spinsPerHour
                                 : of.support        ? document_.machine.supportSpinsPerHour
                                                     : document_.machine.normalSpinsPerHour;
    return 3600.0 / static_cast<double>(perHour);
}

void StatePlay::reset(DisplaySurface& display) {
    live_ = LivePlay(document_.machine, document_.shop);
    balls_ = 0;
    investment_ = 0;
    seconds_ = 0;
    spinsSinceHit_ = 0;
    columns_ = {};
    hitsOfKind_ = {};
    firstHitsOfKind_ = {};
    chains_ = 0;
    chainHitsTotal_ = 0;
    maxChain_ = 0;
    // The options' reset shows every other field as a fresh play of any machine shows it.
    PlayRecord unused;
    resetPlay(unused, settings_, display);
    showMode(display);
}

SpinOutcome StatePlay::spin(DisplaySurface& display, RandomSource& random, HitSound& sound) {
    const std::int64_t chainBefore = live_.chainLength();
    const std::int64_t hitsBefore = live_.hits();
    const LiveSpin spin = live_.spin(random);
    ++spinsSinceHit_;
    ++columns_[static_cast<std::size_t>(columnOf(spin.from))].spins;
    seconds_ += secondsPerSpin(spin.from);

    const std::string counter = spinText(hitsBefore, spinsSinceHit_, live_.spins());
    display.setFieldText(lblKaiten, counter);
    display.setFieldText(lblTime, hoursText(seconds_ / 3600.0));
    if (display.isMinimized())
        display.setCaption(counter);

    if (balls_ < static_cast<double>(purchaseThresholdBalls)) {
        investment_ -= purchaseYen;
        display.setFieldText(lblTousi, yenText(investment_));
        balls_ += document_.shop.ballsPer1000Yen();
    }
    balls_ += spin.balls - spin.payout;
    const std::int64_t balls = wholeBalls(balls_);
    display.setFieldText(lblTama, ballsText(balls, settings_.ballsPerBox));
    const std::int64_t exchange = floorInt(document_.shop.sellPrice * static_cast<double>(balls));
    display.setFieldText(lblKankin, yenText(exchange));
    const std::int64_t balance = exchange + investment_;
    display.setFieldText(lblSyusi, yenText(balance));
    display.setFieldForeColor(lblSyusi, balance < 0 ? red : darkBlue);

    HitKind kind = HitKind::None;
    if (spin.kind == LiveSpin::Kind::hit) {
        kind = state(spin.to).support ? HitKind::Kakuhen : HitKind::Normal;
        recordHit(spin, chainBefore, display, sound);
    } else if (spin.chainEnded > 0) {
        // An ST or a 時短 run out, or a fall: the chain closes on a spin without a hit.
        display.addHistoryLineAtTop(historyLine(ChainPlace::ends, state(spin.from).name + u8"終了",
                                                spin.chainEnded, spinsSinceHit_));
        closeChain(spin.chainEnded, display);
    }
    // Paid after the totals are shown, as the options' machine pays.
    balls_ += spin.payout;
    seconds_ += spin.seconds;
    showMode(display);
    return {live_.spins(), balance, state(spin.from).support, kind};
}

void StatePlay::recordHit(const LiveSpin& spin, std::int64_t chainBefore, DisplaySurface& display,
                          HitSound& sound) {
    const MachineState& from = state(spin.from);
    const int next = from.hits[static_cast<std::size_t>(spin.row)].next;
    const int drawn = columnOf(spin.from);
    const auto kind = static_cast<std::size_t>(columnOf(next));

    Column& column = columns_[static_cast<std::size_t>(drawn)];
    ++column.hits;
    if (spinsSinceHit_ > column.maxGap) {
        column.maxGap = spinsSinceHit_;
        display.setFieldText(cell(drawn, longestGapRow), formatNumber(column.maxGap));
    }
    display.setFieldText(cell(drawn, oddsRow), observedOddsText(column.spins, column.hits));
    ++column.buckets[static_cast<std::size_t>(gapBucket(spinsSinceHit_))];
    showGapBuckets(drawn == normalColumn ? lblNor : lblKak, column.buckets, column.hits, display);
    if (chainBefore == 0) {
        ++firstHitsOfKind_[kind];
        const std::int64_t share = roundedPercent(firstHitsOfKind_[normalColumn],
                                                  firstHitsOfKind_[0] + firstHitsOfKind_[1]);
        display.setFieldText(lblNor(firstHitCountRow),
                             countShareText(firstHitsOfKind_[normalColumn], share));
        display.setFieldText(lblKak(firstHitCountRow),
                             countShareText(firstHitsOfKind_[highColumn], 100 - share));
    }

    if (settings_.soundOn)
        sound.playHitSound(state(spin.to).support ? kakuhenSoundFile : normalSoundFile);
    const std::string what = from.name + u8"時 " + state(next).name + u8"当たり";
    ChainPlace place = chainBefore == 0 ? ChainPlace::starts : ChainPlace::goesOn;
    if (spin.chainEnded > 0)
        place = chainBefore == 0 ? ChainPlace::single : ChainPlace::ends;
    display.addHistoryLineAtTop(historyLine(place, what, spin.chainEnded, spinsSinceHit_));
    if (place == ChainPlace::ends)
        closeChain(spin.chainEnded, display);
    spinsSinceHit_ = 0;

    ++hitsOfKind_[kind];
    const std::int64_t share =
        roundedPercent(hitsOfKind_[normalColumn], hitsOfKind_[0] + hitsOfKind_[1]);
    display.setFieldText(lblNor(hitCountRow), countShareText(hitsOfKind_[normalColumn], share));
    display.setFieldText(lblKak(hitCountRow), countShareText(hitsOfKind_[highColumn], 100 - share));
}

void StatePlay::closeChain(std::int64_t length, DisplaySurface& display) {
    ++chains_;
    chainHitsTotal_ += length;
    display.setFieldText(
        lblKak(averageChainRow),
        formatNumber(
            roundHalfEven(static_cast<double>(chainHitsTotal_) / static_cast<double>(chains_), 1)));
    if (length > maxChain_) {
        maxChain_ = length;
        display.setFieldText(lblKak(longestChainRow), formatNumber(maxChain_));
    }
}

void StatePlay::showMode(DisplaySurface& display) const {
    display.setFieldBackColor(lblMode,
                              state(live_.state()).support ? green : systemWindowBackground);
    display.setFieldText(lblMode, stateModeText(document_.machine, live_));
}

} // namespace quilbo
