/*
 * Turns the level's announcements into sound through two subscriptions, one for board moments and
 * one for combo words. Awake stores a token for each and OnDestroy gives them back. The sound bank
 * is looked up at every event, not kept, so a missing bank only means silence.
 */
#include "ui/BoardSounds.h"

#include "level/LevelManager.h"
#include "platform/World.h"
#include "ui/SoundBase.h"

namespace sugarloop {

void BoardSounds::Awake() {
    // Both handlers capture this component, so they must be removed before it goes; otherwise a
    // later event would call into a destroyed object.
    momentsToken = level.events.moments.Add([this](BoardEvent moment) { Play(moment); });
    combosToken = level.events.combos.Add([this](int word) { PlayCompliment(word); });
}

// The controller and this component go with their object together, the controller still there.
void BoardSounds::OnDestroy() {
    level.events.moments.Remove(momentsToken);
    level.events.combos.Remove(combosToken);
}

void BoardSounds::Play(BoardEvent moment) const {
    const SoundBase* bank = SoundBase::Instance;
    if (!bank) return;
    // Clips drawn from a set use the cosmetic generator, so sound never moves the rules' draws.
    Random& random = world().cosmeticRandom;
    // Some moments share a clip: striped pieces and colour bombs appear with the same sound, and
    // an exploding package sounds like a finished boost. There is no default branch, so a new
    // BoardEvent stays silent until it gets a case here.
    switch (moment) {
        case BoardEvent::PieceDestroyed: bank->PlayRandom(bank->destroy, random); break;
        case BoardEvent::PieceLanded: bank->PlayRandom(bank->drop, random); break;
        case BoardEvent::SwapRefused: bank->PlayOneShot(bank->wrongMatch); break;
        case BoardEvent::StripedExploded: bank->PlayOneShot(bank->strippedExplosion); break;
        case BoardEvent::PackageDestroyed: bank->PlayOneShot(bank->destroyPackage); break;
        case BoardEvent::PackageExploded: bank->PlayOneShot(bank->explosion); break;
        case BoardEvent::StripedAppeared: bank->PlayOneShot(bank->appearStipedColorBomb); break;
        case BoardEvent::PackageAppeared: bank->PlayOneShot(bank->appearPackage); break;
        case BoardEvent::ColorBombAppeared: bank->PlayOneShot(bank->appearStipedColorBomb); break;
        case BoardEvent::ColorBombExploded: bank->PlayOneShot(bank->colorBombExpl); break;
        case BoardEvent::BlockDestroyed: bank->PlayOneShot(bank->block_destroy); break;
        case BoardEvent::NoMatches: bank->PlayOneShot(bank->noMatch); break;
        case BoardEvent::BombBoostUsed: bank->PlayOneShot(bank->boostBomb); break;
        case BoardEvent::RecolourBoostUsed: bank->PlayOneShot(bank->boostColorReplace); break;
        case BoardEvent::BoostFinished: bank->PlayOneShot(bank->explosion); break;
        case BoardEvent::StarReached: bank->PlayOneShot(bank->getStarIngr); break;
        case BoardEvent::GoalReached: bank->PlayOneShot(bank->goalReached); break;
        case BoardEvent::BonusBanner: bank->PlayOneShot(bank->bonusBanner); break;
        case BoardEvent::LevelWon:
            // The second clip is the one played, so a set with fewer than two entries is skipped.
            if (bank->complete.size() > 1) bank->PlayOneShot(bank->complete[1]);
            break;
    }
}

// The words in the order the cascade's compliments are listed; any further word is "excellent".
void BoardSounds::PlayCompliment(int word) const {
    const SoundBase* bank = SoundBase::Instance;
    if (!bank) return;
    // Pointers avoid copying the clips. The order is the meaning of the word number, so reordering
    // this list changes which compliment is heard.
    const SoundBase::AudioClip* clips[] = {&bank->nice, &bank->cool, &bank->fantastic, &bank->marvellous, &bank->incredible};
    // The range is tested before the list is indexed: 0 plays nice and 4 plays incredible, while 5
    // or -1 falls to excellent.
    bank->PlayOneShot(word >= 0 && word < 5 ? *clips[word] : bank->excellent);
}

}  // namespace sugarloop
