// counter.cpp: counts events, in a subfolder of the checked folder.
int events = 0;

class Counter {
public:
  Counter(int start) : count(start) {}
  int count;
};
