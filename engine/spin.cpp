#include "engine/spin.h"

#include "engine/hit.h"
#include "text/numbertext.h"

namespace quilbo {

std::string spinText(std::int64_t totalHits, std::int64_t spinsSinceHit, std::int64_t totalSpins) {
    return " [ " + formatNumber(totalHits) + " ]  " + formatNumber(spinsSinceHit) + " / " +
           formatNumber(totalSpins);
}

std::string hoursText(double hours) {
    return formatNumber(roundHalfEven(hours, 1)) + u8" 時間";
}

std::string hoursText(std::int64_t totalSpins, std::int16_t spinsPerHour) {
    return hoursText(static_cast<double>(totalSpins) / static_cast<double>(spinsPerHour));
}

std::string yenText(std::int64_t yen) {
    return formatNumber(yen) + u8" 円";
}

std::string ballsText(std::int64_t balls, std::int16_t ballsPerBox) {
    const double boxes = static_cast<double>(balls) / static_cast<double>(ballsPerBox);
    return formatNumber(balls) + u8" 個 ( " + formatNumber(roundHalfEven(boxes, 1)) + u8" 箱 )";
}

std::int64_t exchangeValue(std::int64_t balls, float sellPrice) {
    return floorInt(static_cast<double>(sellPrice) * static_cast<double>(balls));
}

SpinOutcome spinStep(PlayRecord& play, const SettingsRecord& settings, DisplaySurface& display,
                     RandomSource& random, HitSound& sound) {
    ++play.spinsSinceHit;
    if (play.kakuhenMode)
        ++play.kakuhenSpins;
    else
        ++play.normalSpins;

    const std::int64_t totalSpins = play.normalSpins + play.kakuhenSpins;
    const std::int64_t totalHits = play.normalHits + play.kakuhenHits;
    const std::string counter = spinText(totalHits, play.spinsSinceHit, totalSpins);
    display.setFieldText(lblKaiten, counter);
    display.setFieldText(lblTime, hoursText(totalSpins, settings.spinsPerHour));
    if (display.isMinimized())
        display.setCaption(counter);

    if (play.balls >= purchaseThresholdBalls) {
        play.balls -= play.kakuhenMode ? settings.kakuhenBallsPerSpin : play.ballsPerSpin;
    } else {
        play.investment -= purchaseYen;
        display.setFieldText(lblTousi, yenText(play.investment));
        play.balls += ballsPerPurchase(settings.buyPrice);
    }

    display.setFieldText(lblTama, ballsText(play.balls, settings.ballsPerBox));
    const std::int64_t exchange = exchangeValue(play.balls, settings.sellPrice);
    display.setFieldText(lblKankin, yenText(exchange));
    const std::int64_t balance = exchange + play.investment;
    display.setFieldText(lblSyusi, yenText(balance));
    display.setFieldForeColor(lblSyusi, balance < 0 ? red : darkBlue);

    const SpinOutcome outcome{
        totalSpins, balance, play.kakuhenMode,
        drawHit(play.kakuhenMode ? settings.kakuhenOdds : settings.normalOdds, random)};
    if (outcome.hit == HitKind::None)
        return outcome;
    recordHit(outcome.hit, play, settings, display, sound);
    play.spinsSinceHit = 0;
    play.balls += settings.payoutBalls;
    return outcome;
}

} // namespace quilbo
