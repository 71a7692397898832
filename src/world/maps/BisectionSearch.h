#pragma once
#include <cmath>
#include <functional>
#include <optional>

namespace Tavo {

// A halving search for the boundary of one parameter in [0, 1) between candidates that are too low (the
// below check passes) and those that are not, with a fixed number of steps; the last candidate must pass
// the final check. Step k tries value + 2^-k. The candidate is one orbit or an escape pair, so the checks
// and the step loop are templates over it; the state is not.
class BisectionSearch {
public:
    template <class T>
    using BelowCheck = std::function<bool(const T& candidate)>;
    template <class T>
    using FinalCheck = std::function<bool(const T& candidate)>;

    int maxIterations;   // the search tests maxIterations + 1 candidates
    int iteration = 0;   // steps taken
    double value = 0.0;  // the accepted lower bound

    explicit BisectionSearch(int maxIterationsValue) : maxIterations(maxIterationsValue) {}

    double Candidate() const { return value + 1.0 / std::pow(2.0, iteration); }
    bool IsDone() const { return iteration > maxIterations; }
    void Accept() { value = Candidate(); }

protected:
    // What a step's maker decided before the checks: nothing, or the step is over without a candidate.
    enum class Settled { No, Rejected, Accepted };

    // make(parameter, settled) builds the step's candidate. A step it settles skips the done test, so a
    // search whose very last step is settled returns none.
    template <class T, class Make>
    std::optional<T> Run(Make&& make, const BelowCheck<T>& below, const FinalCheck<T>& final) {
        while (!IsDone()) {
            ++iteration;
            Settled settled = Settled::No;
            std::optional<T> candidate = make(Candidate(), settled);
            if (settled == Settled::Accepted) Accept();
            if (settled != Settled::No || !candidate) continue;
            if (below(*candidate)) Accept();
            if (IsDone()) {
                if (final(*candidate)) return candidate;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
};

}  // namespace Tavo
