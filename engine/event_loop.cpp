// The event loop of a run. There is no event list: the next event is found each time by
// comparing the pending arrival, the scheduled end of every busy window and the horizon.

#include <cassert>
#include <limits>

#include "engine/q_base.h"
#include "engine/run_display.h"

void Q_base::Run(bool display) {
  CustomerList list(display_, windowCount);
  int code = 0;
  int previousQueueLength = 0;
  bool statisticsPending = true;
  while (code > -2) {
    code = NextEvent();
    if (code == -1) {
      code = EndOfPhase();
    } else if (code == 0) {
      Arrival(list);
    } else {
      Departure(code, list);
    }
    if (display) {
      Feed(previousQueueLength);
    }
    if (statisticsPending && !(now < endTime)) {
      Statistics();
      statisticsPending = false;
    }
  }
  assert(list.Empty());
  if (display) {
    display_.ShowResultsPage();
  }
}

// Departures win ties with the arrival (≤ against <), the highest-numbered of simultaneous
// departures goes first (the scan keeps the last ≤), and an arrival exactly at the horizon
// is never taken while a departure there is.
int Q_base::NextEvent() const {
  double best = horizon;
  int result = -1;
  if (nextArrival >= 0 && nextArrival < best) {
    result = 0;
    best = nextArrival;
  }
  // An idle window's due time is NaN, which compares false with everything: one comparison
  // tells busy and due, even for a service that ends at +infinity.
  const double* due = dueTimes_.data();
  const int count = windowCount;
  for (int i = 0; i < count; ++i) {
    const bool earlier = due[i] <= best;  // written without a branch: the outcome is random
    result = earlier ? i + 1 : result;
    best = earlier ? due[i] : best;
  }
  return result;
}

int Q_base::EndOfPhase() {
  now = horizon;
  nextArrival = -1.0;
  int result = -2;
  for (int i = 0; i < windowCount; ++i) {
    if (windowCustomer[i] > 0) {
      if (result == -2) {
        result = -1;
        horizon = windowDeparture[i];
      } else if (windowDeparture[i] > horizon) {
        horizon = windowDeparture[i];
      }
    }
  }
  return result;
}

void Q_base::Arrival(CustomerList& list) {
  now = nextArrival;
  // Drawn first, so a refused arrival still consumes its draws.
  nextArrival = now + InterarrivalTime();
  arrivals += 1;
  if (capacity > 0 && capacity <= (windowCount - freeWindows) + queueLength) {
    lost += 1;
    return;
  }
  admitted += 1;
  const int id = admitted;

  inSystem += 1;
  systemArea += (inSystem - 1) * (now - systemLastChange);
  if (inSystem - 1 == 0) {
    emptyTime += now - systemLastChange;
  }
  systemLastChange = now;
  if (inSystem > maxInSystem) {
    maxInSystem = inSystem;
  }

  if (queueLength > 0 || freeWindows == 0) {
    list.Add(Customer(id, -1, now));
    queueLength += 1;
    if (queueLength == 1) {
      queueHead = id;
    }
    queueArea += (queueLength - 1) * (now - queueLastChange);
    queueLastChange = now;
    if (queueLength > maxQueueLength) {
      maxQueueLength = queueLength;
    }
    return;
  }

  int w = 0;
  while (windowCustomer[w] != 0) {
    ++w;
  }
  list.Add(Customer(id, w, now));
  windowCustomer[w] = id;
  StartService(w, ServiceTime());
  freeWindows -= 1;
  if (freeWindows == 0) {
    allBusySince = now;
  }
}

void Q_base::Departure(int windowCode, CustomerList& list) {
  const int w = windowCode - 1;
  now = windowDeparture[w];

  inSystem -= 1;
  systemArea += (inSystem + 1) * (now - systemLastChange);
  systemLastChange = now;

  const double sojourn = now - list.Search(windowCustomer[w]);
  totalSojourn += sojourn;
  if (sojourn > maxSojourn) {
    maxSojourn = sojourn;
  }
  list.Del(windowCustomer[w]);

  freeWindows += 1;
  windowCustomer[w] = 0;
  dueTimes_[w] = std::numeric_limits<double>::quiet_NaN();
  windowBusyTime[w] += now - windowServiceStart[w];

  if (queueLength > 0) {
    freeWindows -= 1;
    queueLength -= 1;
    queueArea += (queueLength + 1) * (now - queueLastChange);
    queueLastChange = now;

    const double wait = now - list.Search(queueHead);
    totalWait += wait;
    if (wait > maxWait) {
      maxWait = wait;
    }
    // While someone waits every other window is busy, so the freed window is the idle one.
    windowCustomer[w] = queueHead;
    StartService(w, ServiceTime());
    list.Change(queueHead, w);
    if (queueLength > 0) {
      queueHead = list.Search_q();
    }
  } else if (freeWindows == 1) {
    allBusyTime += now - allBusySince;
  }
}

void Q_base::StartService(int window, double serviceTime) {
  windowDeparture[window] = now + serviceTime;
  windowServiceStart[window] = now;
  dueTimes_[window] = windowDeparture[window];
}

// Chart and progress feed after one event, in the order the charts expect.
void Q_base::Feed(int& previousQueueLength) {
  display_.Series2Add(endTime, maxQueueLength + 1, maxQueueLength);
  display_.Series3Add(endTime, windowCount + 0.5);
  display_.Series1Add(now, previousQueueLength);
  display_.Series1Add(now, queueLength);
  previousQueueLength = queueLength;
  for (int i = 0; i < windowCount; ++i) {
    if (windowCustomer[i] != 0) {
      display_.Series102AddBar(windowServiceStart[i], windowDeparture[i], i + 1);
    }
  }
  display_.SetProgressPosition(now);
}
