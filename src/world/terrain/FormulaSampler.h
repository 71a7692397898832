#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace Tavo {

// The state of one run of a terrain program over a batch of points: the inputs, the planet's
// circumference, the variables by slot (made by the compiler from their names) and the array the commands
// work on. Before the first assignment that array is a zero array that belongs to no variable.
class FormulaSampler {
public:
    FormulaSampler(std::span<const double> points, double circumference, std::size_t variableCount);
    // Starts a new run as a fresh sampler would, keeping the arrays' storage.
    void Reset(std::span<const double> points, double circumference, std::size_t variableCount);

    std::span<const double> Points() const { return points_; }
    double Circumference() const { return circumference_; }
    std::size_t Count() const { return points_.size(); }

    std::vector<double>& Current() { return *current_; }
    // The variable becomes the current array, zero-filled the first time.
    void MakeCurrent(std::size_t slot);
    // Null while no command has assigned the variable.
    const std::vector<double>* Variable(std::size_t slot) const;
    // The variable's values, or zeros when it was never assigned.
    std::vector<double> TakeVariable(std::size_t slot);

private:
    std::span<const double> points_;
    double circumference_ = 0.0;
    std::vector<std::vector<double>> variables_;
    std::vector<bool> created_;
    std::vector<double> unnamed_;
    std::vector<double>* current_ = &unnamed_;
};

}  // namespace Tavo
