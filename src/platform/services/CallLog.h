#pragma once
// What a recording backend was asked to do, stamped with game time, kept in memory for tests
// and echoed as debug console lines. Nothing leaves the machine.
#include <string>
#include <vector>

namespace hl {

class World;

struct ServiceCall {
    double gameTime = 0;
    std::string what;
};

class CallLog {
  public:
    CallLog(World& world, std::string service) : world_(world), service_(std::move(service)) {}
    void record(std::string what);
    const std::vector<ServiceCall>& calls() const { return calls_; }
    /// The calls' texts alone, in order.
    std::vector<std::string> texts() const;

  private:
    World& world_;
    std::string service_;
    std::vector<ServiceCall> calls_;
};

} // namespace hl
