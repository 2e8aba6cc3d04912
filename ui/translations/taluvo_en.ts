<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>Taluvo</name>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source> ｒ</source>
        <translation> r</translation>
    </message>
    <message>
        <source>同一パラメ－タによる試行回数</source>
        <translation>Trials per setting</translation>
    </message>
    <message>
        <source>到着モデル　アーラン分布</source>
        <translation>Arrival model: Erlang</translation>
    </message>
    <message>
        <source>サービスモデル</source>
        <translation>Service model</translation>
    </message>
    <message>
        <source>アーラン分布</source>
        <translation>Erlang</translation>
    </message>
    <message>
        <source>一様分布</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>一定分布</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>バッチ処理を行う</source>
        <translation>Batch mode</translation>
    </message>
    <message>
        <source>独立乱数ストリーム（並列実行）</source>
        <translation>Independent streams (parallel)</translation>
    </message>
    <message>
        <source>保存先・・・</source>
        <translation>Save to...</translation>
    </message>
    <message>
        <source>集計ファイルを開く</source>
        <translation>Open summary file</translation>
    </message>
    <message>
        <source>グラフはウィンドウを広げると表示されます</source>
        <translation>Widen the window to see the chart</translation>
    </message>
    <message>
        <source>必要な窓口数…</source>
        <translation>Windows needed…</translation>
    </message>
    <message>
        <source>目標（平均待ち時間・サービス水準・呼損率）を満たす最少の窓口数</source>
        <translation>The fewest windows that meet a target (mean wait, service level or loss rate)</translation>
    </message>
    <message>
        <source>Taluvo — 待ち行列シミュレータ</source>
        <translation>Taluvo — Queueing Simulator</translation>
    </message>
    <message>
        <source>開く…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>シナリオ（3 つのタブの設定すべて）をファイルから開きます（Ctrl+O）</source>
        <translation>Opens a scenario (all settings of the 3 tabs) from a file (Ctrl+O)</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>シナリオ（3 つのタブの設定すべて）をファイルに保存します（Ctrl+S）</source>
        <translation>Saves the scenario (all settings of the 3 tabs) to a file (Ctrl+S)</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>表示の言語を切り替えます（結果ファイル、集計ファイル、taluvo-cli の出力は変わりません）</source>
        <translation>Switches the display language (result files, summary files and the output of taluvo-cli stay the same)</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>実験</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>シナリオ「%1」を開きました</source>
        <translation>Opened scenario "%1"</translation>
    </message>
    <message>
        <source>シナリオを「%1」に保存しました</source>
        <translation>Saved the scenario to "%1"</translation>
    </message>
    <message>
        <source>結果ファイル「%1」は既にあります。置き換えますか？</source>
        <translation>Result file "%1" already exists. Replace it?</translation>
    </message>
    <message>
        <source>（乱数の種 %1）</source>
        <translation> (seed %1)</translation>
    </message>
    <message>
        <source>バッチ実行中：「%1」%2</source>
        <translation>Running batch: "%1"%2</translation>
    </message>
    <message>
        <source>表示の言語を切り替えてウィンドウを開き直しますか？（「いいえ」なら次に開くときから切り替わります）</source>
        <translation>Switch the display language and reopen the window? (With "No", it switches the next time the window opens)</translation>
    </message>
    <message>
        <source>ウィンドウを開き直せませんでした。次に開くときから切り替わります</source>
        <translation>The window could not be reopened. The language changes at the next start.</translation>
    </message>
    <message>
        <source>閉形式</source>
        <translation>Closed form</translation>
    </message>
    <message>
        <source>数値解</source>
        <translation>Numerical</translation>
    </message>
    <message>
        <source>近似</source>
        <translation>Approx.</translation>
    </message>
    <message>
        <source>P0(％)</source>
        <translation>P0 (%)</translation>
    </message>
    <message>
        <source>loss(％)</source>
        <translation>loss (%)</translation>
    </message>
    <message>
        <source>all busy(％)</source>
        <translation>all busy (%)</translation>
    </message>
    <message>
        <source>待つ割合(％)</source>
        <translation>Delayed (%)</translation>
    </message>
    <message>
        <source>SL(％)</source>
        <translation>SL (%)</translation>
    </message>
    <message>
        <source>%1（状態数 %2）</source>
        <translation>%1 (%2 states)</translation>
    </message>
    <message>
        <source>2次モーメント</source>
        <translation>two-moment</translation>
    </message>
    <message>
        <source>位相型分布の当てはめ、状態数 %1</source>
        <translation>phase-type fit, %1 states</translation>
    </message>
    <message>
        <source>M/D/s と M/M/s の間を c² で補間</source>
        <translation>interpolation between M/D/s and M/M/s by c²</translation>
    </message>
    <message>
        <source>アーラン次数からの外挿、状態数 %1</source>
        <translation>extrapolation from Erlang orders, %1 states</translation>
    </message>
    <message>
        <source>アーラン次数 1・2・4 を通る c² の放物線、状態数 %1</source>
        <translation>parabola in c² through Erlang orders 1, 2 and 4, %1 states</translation>
    </message>
    <message>
        <source>一様分布の形に合わせたアーラン混合、状態数 %1</source>
        <translation>Erlang mixture fitted to the uniform&apos;s shape, %1 states</translation>
    </message>
    <message>
        <source>容量なしの待ち行列を D ごとに見た連鎖の分布を N 未満で打ち切り、正規化、状態数 %1</source>
        <translation>distribution of the line without capacity, watched every D, cut off below N and renormalized, %1 states</translation>
    </message>
    <message>
        <source>容量なしの M/G/s の分布を N 未満で打ち切り、正規化</source>
        <translation>distribution of M/G/s without capacity, cut off below N and renormalized</translation>
    </message>
    <message>
        <source>M/G/s の待ちを到着のばらつきで換算、P0 と全窓使用中は指数サービスの GI/M/s から</source>
        <translation>M/G/s wait scaled by the arrival variability; P0 and all busy from GI/M/s with exponential service</translation>
    </message>
    <message>
        <source>平均待ち時間と待つ割合は理論値、待つ人の待ち時間を指数分布とみなす</source>
        <translation>mean wait and share delayed from theory; the waits of those who wait taken as exponential</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>長い実行との比較（検証グリッドの %1 例）: Wq の差 5 %以内 %2 例、最大 %3 %</source>
        <translation>Against long runs (%1 cases of the validation grid): Wq within 5 % in %2 cases, at most %3 % off</translation>
    </message>
    <message>
        <source>近似（期待総量の比）: 長さ T の実行が空から始まるときの期待値</source>
        <translation>Approximation (ratio of expected totals): the expected value of a run of length T started empty</translation>
    </message>
    <message>
        <source>一様化法</source>
        <translation>uniformization</translation>
    </message>
    <message>
        <source>偏差行列</source>
        <translation>deviation matrix</translation>
    </message>
    <message>
        <source>数値解（%1、状態数 %2）: 長さ T の実行が空から始まるときの期待値</source>
        <translation>Numerical (%1, %2 states): the expected value of a run of length T started empty</translation>
    </message>
    <message>
        <source>理論値（全モデル）</source>
        <translation>All models</translation>
    </message>
    <message>
        <source>方法</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>計測値</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>理論値</source>
        <translation>Theory</translation>
    </message>
    <message>
        <source>待ち時間の分布</source>
        <translation>Wait distribution</translation>
    </message>
    <message>
        <source>待ち行列</source>
        <translation>Queue</translation>
    </message>
    <message>
        <source>時間（t）</source>
        <translation>Time (t)</translation>
    </message>
    <message>
        <source>待ち行列数（人）</source>
        <translation>In queue (persons)</translation>
    </message>
    <message>
        <source>窓口No.</source>
        <translation>Window No.</translation>
    </message>
    <message>
        <source>次の実行の95%区間からウォームアップを除く（MSER-5）</source>
        <translation>Leave the warm-up out of the next run's 95% intervals (MSER-5)</translation>
    </message>
    <message>
        <source>SL の τ を変える…</source>
        <translation>Change τ of SL…</translation>
    </message>
    <message>
        <source>BMPファイル(*.bmp)|*.bmp</source>
        <translation>BMP file (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>SL の τ</source>
        <translation>τ of SL</translation>
    </message>
    <message>
        <source>待ち時間の目標 τ（t）。負の数なら平均サービス時間</source>
        <translation>Target wait τ (t). A negative number means the mean service time</translation>
    </message>
    <message>
        <source>灰色の値は前回の実行のものです（この実行の表はまだありません）</source>
        <translation>Grey values are from the previous run (this run's tables are not ready yet)</translation>
    </message>
    <message>
        <source>実行を中止しました。灰色の値は前回の実行のものです</source>
        <translation>Run stopped. Grey values are from the previous run</translation>
    </message>
    <message>
        <source>実行を中止しました。この実行の表はありません</source>
        <translation>Run stopped. This run has no tables</translation>
    </message>
    <message>
        <source>乱数の種 %1</source>
        <translation>Seed %1</translation>
    </message>
    <message>
        <source>同じ設定でこの種を設定タブの「乱数の種」に入れるか、taluvo-cli run --seed %1 で同じ実行になります</source>
        <translation>With the same settings, enter this seed under "Seed" on the settings tab, or use taluvo-cli run --seed %1, to repeat this run</translation>
    </message>
    <message>
        <source>この実行の来客数は0でした。灰色の値は前回の実行のものです</source>
        <translation>This run had no arrivals. Grey values are from the previous run</translation>
    </message>
    <message>
        <source>SL：待ち時間が τ = %1 以内の割合（サービス水準）。τ は右クリックで変えられます%2</source>
        <translation>SL: share of waits within τ = %1%2 (service level). Right-click to change τ</translation>
    </message>
    <message>
        <source>（いまは平均サービス時間）</source>
        <translation> (now the mean service time)</translation>
    </message>
    <message>
        <source>95%区間なし：バッチ平均の相関が強すぎます</source>
        <translation>No 95% CI: batch means too correlated</translation>
    </message>
    <message>
        <source>バッチ平均どうしの相関が強く、区間を信頼できません。実行を長くすると出ます</source>
        <translation>The batch means are too strongly correlated to trust an interval. A longer run gives one</translation>
    </message>
    <message>
        <source>95%区間なし：実行が短すぎます</source>
        <translation>No 95% CI: run too short</translation>
    </message>
    <message>
        <source>区間には %1 バッチそれぞれに %2 人以上が要ります</source>
        <translation>An interval needs at least %2 persons in each of the %1 batches</translation>
    </message>
    <message>
        <source>%1：空からの立ち上がりの偏り</source>
        <translation>%1: start-up bias from empty</translation>
    </message>
    <message>
        <source>%1：定常値は95%区間の外、T での期待値は内側。空から始まる長さ T の実行の立ち上がりによる偏りです（実行を長くすると縮みます）</source>
        <translation>%1: the steady-state value is outside the 95% interval, the expected value at T inside. This is the start-up bias of a run of length T started empty (a longer run shrinks it)</translation>
    </message>
    <message>
        <source>%1：近似の理論値の誤差</source>
        <translation>%1: error of the approximate theory</translation>
    </message>
    <message>
        <source>%1：理論値は95%区間の外。理論値は近似で、その誤差と考えられます</source>
        <translation>%1: the theory is outside the 95% interval. The theory is an approximation, and this is likely its error</translation>
    </message>
    <message>
        <source>%1：区間の外（偶然）</source>
        <translation>%1: outside the interval (chance)</translation>
    </message>
    <message>
        <source>%1：厳密な理論値が95%区間の外。95%区間は20回に1回ほど外れます</source>
        <translation>%1: the exact theory is outside the 95% interval. A 95% interval misses about once in 20 runs</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
    <message>
        <source>M/M/1, M/M/1/N, M/M/s, M/M/s/N, M/E_k/1, M/D/1 の理論値。ほかのモデルの理論値は下の「理論値（全モデル）」にあります</source>
        <translation>Theory for M/M/1, M/M/1/N, M/M/s, M/M/s/N, M/E_k/1, M/D/1. The theory of other models is in the "All models" grid below</translation>
    </message>
    <message>
        <source>解けない</source>
        <translation>Unsolvable</translation>
    </message>
    <message>
        <source>定常状態なし</source>
        <translation>No steady state</translation>
    </message>
    <message>
        <source>λ と μ の桁が離れすぎていて、どの解法も精度を保てません</source>
        <translation>λ and μ differ by too many orders of magnitude for any method to keep its precision</translation>
    </message>
    <message>
        <source>定常状態なし（ρ≧1）</source>
        <translation>No steady state (ρ≧1)</translation>
    </message>
    <message>
        <source>T での期待値</source>
        <translation>Expected at T</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>実測 95%区間</source>
        <translation>Meas. 95% CI</translation>
    </message>
    <message>
        <source>t = %1 から T までの %2 バッチの平均から（ウォームアップ除外）</source>
        <translation>From the means of %2 batches from t = %1 to T (warm-up left out)</translation>
    </message>
    <message>
        <source>実行全体の %1 バッチの平均から</source>
        <translation>From the means of %1 batches over the whole run</translation>
    </message>
    <message>
        <source>Taluvo シナリオ (*.json)</source>
        <translation>Taluvo scenario (*.json)</translation>
    </message>
    <message>
        <source>Taluvo シナリオ (*.json)|*.json</source>
        <translation>Taluvo scenario (*.json)|*.json</translation>
    </message>
    <message>
        <source>「%1」は既にあります。置き換えますか？</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>到着率λ</source>
        <translation>Arrival rate λ</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>（r=1:指数分布）</source>
        <translation>(r=1: exp.)</translation>
    </message>
    <message>
        <source>ｒ</source>
        <translation>r</translation>
    </message>
    <message>
        <source>サービス率μ</source>
        <translation>Service rate μ</translation>
    </message>
    <message>
        <source>ｋ</source>
        <translation>k</translation>
    </message>
    <message>
        <source>（k=1:指数分布）</source>
        <translation>(k=1: exp.)</translation>
    </message>
    <message>
        <source>ρ=λ/(μ・s)  </source>
        <translation>ρ=λ/(μ·s)  </translation>
    </message>
    <message>
        <source>トラフィック密度</source>
        <translation>Traffic density</translation>
    </message>
    <message>
        <source>ρ&gt;1でもシミュレート</source>
        <translation>Simulate even if ρ&gt;1</translation>
    </message>
    <message>
        <source>アーランサービス</source>
        <translation>Erlang service</translation>
    </message>
    <message>
        <source>行列無限大</source>
        <translation>Infinite queue</translation>
    </message>
    <message>
        <source>指数到着、</source>
        <translation>Exp. arrivals, </translation>
    </message>
    <message>
        <source>単位 ( t =Sec/Min/Hour/Day )</source>
        <translation>Unit ( t =Sec/Min/Hour/Day )</translation>
    </message>
    <message>
        <source> （人/t）</source>
        <translation> (persons/t)</translation>
    </message>
    <message>
        <source> （t/人）</source>
        <translation> (t/person)</translation>
    </message>
    <message>
        <source>窓口数　   s </source>
        <translation>Windows    s </translation>
    </message>
    <message>
        <source>終了時刻　T</source>
        <translation>End time  T</translation>
    </message>
    <message>
        <source>最大系内数N</source>
        <translation>Capacity N</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>Infinite</translation>
    </message>
    <message>
        <source>乱数の種</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>時計から</source>
        <translation>From clock</translation>
    </message>
    <message>
        <source>r：到着間隔のアーラン分布の相数（1 = 指数分布、ポアソン到着）。1 以上の整数</source>
        <translation>r: number of phases of the Erlang inter-arrival time (1 = exponential, Poisson arrivals). An integer ≥ 1</translation>
    </message>
    <message>
        <source>λ：到着率（人/t）。単位を（t/人）にすると平均到着間隔 1/λ。0 より大きい数</source>
        <translation>λ: arrival rate (persons/t); with the unit (t/person), the mean inter-arrival time 1/λ. A number greater than 0</translation>
    </message>
    <message>
        <source>k：サービス時間のアーラン分布の相数（1 = 指数分布）。1 以上の整数</source>
        <translation>k: number of phases of the Erlang service time (1 = exponential). An integer ≥ 1</translation>
    </message>
    <message>
        <source>μ：1 窓口のサービス率（人/t）。単位を（t/人）にすると平均サービス時間 1/μ。0 より大きい数</source>
        <translation>μ: service rate of one window (persons/t); with the unit (t/person), the mean service time 1/μ. A number greater than 0</translation>
    </message>
    <message>
        <source>Min.：一様分布のサービス率の下限（単位が（t/人）なら時間の下限）</source>
        <translation>Min.: lower bound of the uniform service rate (of the service time, with the unit (t/person))</translation>
    </message>
    <message>
        <source>Max.：一様分布のサービス率の上限（単位が（t/人）なら時間の上限）</source>
        <translation>Max.: upper bound of the uniform service rate (of the service time, with the unit (t/person))</translation>
    </message>
    <message>
        <source>s：窓口の数。1 以上の整数</source>
        <translation>s: number of windows. An integer ≥ 1</translation>
    </message>
    <message>
        <source>T：終了時刻（t）。T で到着は止まり、そのとき系内にいる客は最後までサービスを受けます。1 以上の整数</source>
        <translation>T: end time (t). Arrivals stop at T, and the customers then in the system are served to the end. An integer ≥ 1</translation>
    </message>
    <message>
        <source>乱数の種：0～4294967295 の整数。同じ種と同じ設定の実行は同じ結果になり、taluvo-cli run --seed でも同じ表が出ます</source>
        <translation>Seed: an integer from 0 to 4294967295. Runs with the same seed and the same settings give the same results, and taluvo-cli run --seed gives the same table</translation>
    </message>
    <message>
        <source>N：系内に入れる最大の人数（待っている人とサービス中の人の合計）。満員のとき来た客は入れません</source>
        <translation>N: the most persons the system holds (those waiting plus those in service). Customers who arrive when it is full are turned away</translation>
    </message>
    <message>
        <source>Min.・Max.</source>
        <translation>Min./Max.</translation>
    </message>
    <message>
        <source>λ %1・%2 を平均時間として読みます</source>
        <translation>Reading λ %1, %2 as mean times</translation>
    </message>
    <message>
        <source>λ %1・%2 を率として読みます</source>
        <translation>Reading λ %1, %2 as rates</translation>
    </message>
    <message>
        <source>到着時間1/λ</source>
        <translation>Inter-arrival time 1/λ</translation>
    </message>
    <message>
        <source>サービス時間1/μ</source>
        <translation>Service time 1/μ</translation>
    </message>
    <message>
        <source>必要な窓口数</source>
        <translation>Windows needed</translation>
    </message>
    <message>
        <source>平均待ち時間 Wq ≦</source>
        <translation>Mean wait Wq ≦</translation>
    </message>
    <message>
        <source>待ち時間 τ 以内の割合 ≧</source>
        <translation>Share of waits within τ ≧</translation>
    </message>
    <message>
        <source>呼損率 ≦</source>
        <translation>Loss rate ≦</translation>
    </message>
    <message>
        <source>求める</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>設定タブのモデル（窓口数のほか）について理論値で求めます</source>
        <translation>Found from theory for the model on the settings tab (all but the number of windows)</translation>
    </message>
    <message>
        <source>設定タブ：%1</source>
        <translation>Settings tab: %1</translation>
    </message>
    <message>
        <source>τ には 0 以上の数を入れてください</source>
        <translation>Enter a number of 0 or more for τ</translation>
    </message>
    <message>
        <source>呼損率の目標には最大系内数 N が要ります（N が無限大では呼損はありません）</source>
        <translation>A loss-rate target needs a capacity N (with N infinite, nobody is lost)</translation>
    </message>
    <message>
        <source>目標には 0 より大きい数を入れてください</source>
        <translation>Enter a target greater than 0</translation>
    </message>
    <message>
        <source>目標には 0 と 1 の間の数を入れてください</source>
        <translation>Enter a target between 0 and 1</translation>
    </message>
    <message>
        <source>%1 窓口までに目標を満たす窓口数はありません</source>
        <translation>No number of windows up to %1 meets the target</translation>
    </message>
    <message>
        <source>必要な窓口数 s = %1</source>
        <translation>Windows needed: s = %1</translation>
    </message>
    <message>
        <source>s = %1：%2（%3）</source>
        <translation>s = %1: %2 (%3)</translation>
    </message>
    <message>
        <source>s = %1：定常状態なし</source>
        <translation>s = %1: no steady state</translation>
    </message>
    <message>
        <source>%1 で固定</source>
        <translation>Fixed: %1</translation>
    </message>
    <message>
        <source>%1 は小さい方から %2 値（ほか %3 値は省略）</source>
        <translation>%1: the %2 smallest values (%3 more left out)</translation>
    </message>
    <message>
        <source>この量の集計はありません</source>
        <translation>No summary of this quantity</translation>
    </message>
    <message>
        <source>平均と95%区間</source>
        <translation>Mean and 95% CI</translation>
    </message>
    <message>
        <source>理論値（近似）</source>
        <translation>Theory (approx.)</translation>
    </message>
    <message>
        <source>　</source>
        <translation>; </translation>
    </message>
    <message>
        <source>縦軸</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>横軸</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>系列</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>集計ファイル「%1」に設定の集計がありません</source>
        <translation>Summary file "%1" holds no summaries of settings</translation>
    </message>
    <message>
        <source>どのパラメータも設定ごとに同じです</source>
        <translation>No parameter differs between the settings</translation>
    </message>
    <message>
        <source>到着のアーラン次数 r</source>
        <translation>Arrival Erlang order r</translation>
    </message>
    <message>
        <source>到着率 λ（人/t）</source>
        <translation>Arrival rate λ (persons/t)</translation>
    </message>
    <message>
        <source>サービスのアーラン次数 k</source>
        <translation>Service Erlang order k</translation>
    </message>
    <message>
        <source>サービス率 μ（人/t）</source>
        <translation>Service rate μ (persons/t)</translation>
    </message>
    <message>
        <source>サービス率の下限 Min（人/t）</source>
        <translation>Lower service rate Min (persons/t)</translation>
    </message>
    <message>
        <source>サービス率の上限 Max（人/t）</source>
        <translation>Upper service rate Max (persons/t)</translation>
    </message>
    <message>
        <source>窓口数 s</source>
        <translation>Number of windows s</translation>
    </message>
    <message>
        <source>最大系内数 N（人）</source>
        <translation>Capacity N (persons)</translation>
    </message>
    <message>
        <source>平均待ち時間 Wq（t）</source>
        <translation>Mean wait Wq (t)</translation>
    </message>
    <message>
        <source>平均滞在時間 W（t）</source>
        <translation>Mean sojourn W (t)</translation>
    </message>
    <message>
        <source>平均待ち行列長 Lq（人）</source>
        <translation>Mean queue length Lq (persons)</translation>
    </message>
    <message>
        <source>平均系内客数 L（人）</source>
        <translation>Mean in system L (persons)</translation>
    </message>
    <message>
        <source>系内人数0の確率 P0（割合）</source>
        <translation>Empty system P0 (share)</translation>
    </message>
    <message>
        <source>呼損率 loss（割合）</source>
        <translation>Loss rate, loss (share)</translation>
    </message>
    <message>
        <source>全窓口の閉塞率 all busy（割合）</source>
        <translation>All windows busy, all busy (share)</translation>
    </message>
    <message>
        <source>待つ確率 P_wait（割合）</source>
        <translation>Probability of waiting P_wait (share)</translation>
    </message>
    <message>
        <source>待ち時間の50パーセンタイル（t）</source>
        <translation>50th percentile of the wait (t)</translation>
    </message>
    <message>
        <source>待ち時間の90パーセンタイル（t）</source>
        <translation>90th percentile of the wait (t)</translation>
    </message>
    <message>
        <source>待ち時間の95パーセンタイル（t）</source>
        <translation>95th percentile of the wait (t)</translation>
    </message>
    <message>
        <source>待ち時間の99パーセンタイル（t）</source>
        <translation>99th percentile of the wait (t)</translation>
    </message>
    <message>
        <source>平均サービス時間内に始まる割合 SL（割合）</source>
        <translation>Share within mean service time SL (share)</translation>
    </message>
    <message>
        <source>待ち時間（t）</source>
        <translation>Wait (t)</translation>
    </message>
    <message>
        <source>密度（1/t）</source>
        <translation>Density (1/t)</translation>
    </message>
    <message>
        <source>、集計は「%1」</source>
        <translation>, summary in "%1"</translation>
    </message>
    <message>
        <source>バッチ終了：%1 回の試行を「%2」に書きました%3</source>
        <translation>Batch done: wrote %1 trials to "%2"%3</translation>
    </message>
    <message>
        <source>バッチを中止しました：試行の前に止めたので「%1」はそのままです</source>
        <translation>Batch stopped before any trial: "%1" is unchanged</translation>
    </message>
    <message>
        <source>バッチを中止しました：%1 / %2 回の試行を「%3」に書きました%4</source>
        <translation>Batch stopped: wrote %1 / %2 trials to "%3"%4</translation>
    </message>
    <message>
        <source>バッチは失敗しました：「%1」はそのままです</source>
        <translation>Batch failed: "%1" is unchanged</translation>
    </message>
    <message>
        <source>バッチは失敗しました：「%1」には %2 回の試行が残っています</source>
        <translation>Batch failed: %2 trials remain in "%1"</translation>
    </message>
    <message>
        <source>シミュレーションを中止しました</source>
        <translation>Simulation stopped</translation>
    </message>
    <message>
        <source>0&lt;(Min.)&lt;(Max.) にしてください！</source>
        <translation>Please set 0&lt;(Min.)&lt;(Max.)!</translation>
    </message>
    <message>
        <source>r≧1にしてください</source>
        <translation>Please set r≧1</translation>
    </message>
    <message>
        <source>k≧1にしてください</source>
        <translation>Please set k≧1</translation>
    </message>
    <message>
        <source>1≦sにしてください</source>
        <translation>Please set 1≦s</translation>
    </message>
    <message>
        <source>1≦Nにしてください</source>
        <translation>Please set 1≦N</translation>
    </message>
    <message>
        <source>0&lt;λにしてください！</source>
        <translation>Please set 0&lt;λ!</translation>
    </message>
    <message>
        <source>0&lt;μにしてください！</source>
        <translation>Please set 0&lt;μ!</translation>
    </message>
    <message>
        <source>1≦tにしてください</source>
        <translation>Please set 1≦t</translation>
    </message>
    <message>
        <source>乱数の種は 0～4294967295 の整数にしてください</source>
        <translation>The seed must be an integer from 0 to 4294967295</translation>
    </message>
    <message>
        <source>ρ&lt;1にしてください</source>
        <translation>Please set ρ&lt;1</translation>
    </message>
    <message>
        <source>Min&lt;Max にしてください</source>
        <translation>Please set Min&lt;Max</translation>
    </message>
    <message>
        <source>アーラン到着、</source>
        <translation>Erlang arrivals, </translation>
    </message>
    <message>
        <source>指数サービス</source>
        <translation>Exp. service</translation>
    </message>
    <message>
        <source>一様サービス</source>
        <translation>Uniform service</translation>
    </message>
    <message>
        <source>一定サービス</source>
        <translation>Constant service</translation>
    </message>
    <message>
        <source>有限行列</source>
        <translation>Finite queue</translation>
    </message>
    <message>
        <source>来客数の見込み λT=</source>
        <translation>The expected number of arrivals λT=</translation>
    </message>
    <message>
        <source> が多すぎて終わりません。λT≦9.0072e+15 にしてください</source>
        <translation> is too large to finish. Please keep λT≦9.0072e+15</translation>
    </message>
    <message>
        <source>待ち行列の見込み </source>
        <translation>The expected queue of </translation>
    </message>
    <message>
        <source> 人（</source>
        <translation> persons (</translation>
    </message>
    <message>
        <source> バイト）がメモリ（</source>
        <translation> bytes) does not fit in memory (</translation>
    </message>
    <message>
        <source> バイト）に収まりません</source>
        <translation> bytes)</translation>
    </message>
    <message>
        <source>' は整数ではありません</source>
        <translation>' is not an integer</translation>
    </message>
    <message>
        <source>' は浮動小数点数ではありません</source>
        <translation>' is not a floating-point number</translation>
    </message>
    <message>
        <source>浮動小数点数の無効な演算</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>0 による浮動小数点数除算</source>
        <translation>Floating-point division by 0</translation>
    </message>
    <message>
        <source>浮動小数点数のオーバーフロー</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>来客数=0です！！パラメータを変えてください。</source>
        <translation>No arrivals!! Please change the parameters.</translation>
    </message>
    <message>
        <source>系=</source>
        <translation>System=</translation>
    </message>
    <message>
        <source>シミュレーション時間</source>
        <translation>Simulated time</translation>
    </message>
    <message>
        <source>総来客数(人)</source>
        <translation>Total arrivals</translation>
    </message>
    <message>
        <source>トラフィック密度ρ</source>
        <translation>Traffic density ρ</translation>
    </message>
    <message>
        <source>系内人数0の確率(％)</source>
        <translation>Empty system (%)</translation>
    </message>
    <message>
        <source>呼損率(％)</source>
        <translation>Loss rate (%)</translation>
    </message>
    <message>
        <source>全窓口の閉塞率(％)</source>
        <translation>All busy (%)</translation>
    </message>
    <message>
        <source>窓口</source>
        <translation>Window </translation>
    </message>
    <message>
        <source>の閉塞率(％)</source>
        <translation> busy (%)</translation>
    </message>
    <message>
        <source>平均待ち行列長(人)</source>
        <translation>Mean queue length</translation>
    </message>
    <message>
        <source>最大待ち行列長(人)</source>
        <translation>Max queue length</translation>
    </message>
    <message>
        <source>平均系内客数(人)</source>
        <translation>Mean in system</translation>
    </message>
    <message>
        <source>最大系内客数(人)</source>
        <translation>Max in system</translation>
    </message>
    <message>
        <source>平均待ち時間 (t)</source>
        <translation>Mean wait (t)</translation>
    </message>
    <message>
        <source>最大待ち時間 (t)</source>
        <translation>Max wait (t)</translation>
    </message>
    <message>
        <source>平均滞在時間 (t)</source>
        <translation>Mean sojourn (t)</translation>
    </message>
    <message>
        <source>最大滞在時間 (t)</source>
        <translation>Max sojourn (t)</translation>
    </message>
    <message>
        <source>実行する試行がありません</source>
        <translation>There are no trials to run</translation>
    </message>
    <message>
        <source>この計画は乱数列の周期（2^32）より多くの乱数を使うため、乱数が繰り返されます。独立乱数ストリームを使うと繰り返しません。</source>
        <translation>This plan uses more random numbers than the period of the random sequence (2^32), so the random numbers repeat. With independent random streams they do not repeat.</translation>
    </message>
    <message>
        <source>「</source>
        <translation>"</translation>
    </message>
    <message>
        <source>」</source>
        <translation>"</translation>
    </message>
    <message>
        <source>には別のバッチが書き込み中です</source>
        <translation> is being written by another batch</translation>
    </message>
    <message>
        <source>を作成できません</source>
        <translation> cannot be created</translation>
    </message>
    <message>
        <source>結果ファイル</source>
        <translation>Result file</translation>
    </message>
    <message>
        <source>集計ファイル</source>
        <translation>Summary file</translation>
    </message>
    <message>
        <source>記録ファイル</source>
        <translation>Record file</translation>
    </message>
    <message>
        <source>」と</source>
        <translation>" and </translation>
    </message>
    <message>
        <source>」が同じファイルです</source>
        <translation>" are the same file</translation>
    </message>
    <message>
        <source>に書き込めません</source>
        <translation> cannot be written</translation>
    </message>
    <message>
        <source>結果ファイル「</source>
        <translation>Result file "</translation>
    </message>
    <message>
        <source>集計ファイル「</source>
        <translation>Summary file "</translation>
    </message>
    <message>
        <source>記録ファイル「</source>
        <translation>Record file "</translation>
    </message>
    <message>
        <source>)にしてください！</source>
        <translation>) is required!</translation>
    </message>
    <message>
        <source>)が小さすぎて範囲が終わりません！</source>
        <translation>) is too small for the range to end!</translation>
    </message>
    <message>
        <source>試行 </source>
        <translation>Trial </translation>
    </message>
    <message>
        <source>の </source>
        <translation>, field </translation>
    </message>
    <message>
        <source>シナリオ「</source>
        <translation>Scenario "</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>文字列か数にしてください</source>
        <translation>must be a string or a number</translation>
    </message>
    <message>
        <source>true か false にしてください</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source> のどれかにしてください</source>
        <translation> — must be one of these</translation>
    </message>
    <message>
        <source>オブジェクト {…} にしてください</source>
        <translation>must be an object {…}</translation>
    </message>
    <message>
        <source>知らない項目です</source>
        <translation>unknown key</translation>
    </message>
    <message>
        <source>」は </source>
        <translation>" is invalid (expected </translation>
    </message>
    <message>
        <source> ではありません</source>
        <translation>)</translation>
    </message>
    <message>
        <source>1 以上の整数</source>
        <translation>an integer ≥ 1</translation>
    </message>
    <message>
        <source>0 より大きい数</source>
        <translation>a number greater than 0</translation>
    </message>
    <message>
        <source>1 以上の数</source>
        <translation>a number ≥ 1</translation>
    </message>
    <message>
        <source>"clock" か 0～4294967295 の整数にしてください</source>
        <translation>must be "clock" or an integer from 0 to 4294967295</translation>
    </message>
    <message>
        <source>文字列にしてください</source>
        <translation>must be a string</translation>
    </message>
    <message>
        <source>数</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>JSON として読めません（</source>
        <translation>not readable as JSON (byte </translation>
    </message>
    <message>
        <source> バイト目）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>シナリオのファイルではありません（"</source>
        <translation>not a scenario file ("</translation>
    </message>
    <message>
        <source>" がありません）</source>
        <translation>" is missing)</translation>
    </message>
    <message>
        <source>この版は読めません（読めるのは </source>
        <translation>cannot read this version (readable: </translation>
    </message>
    <message>
        <source>」を開けません</source>
        <translation>" cannot be opened</translation>
    </message>
    <message>
        <source>」を保存できません</source>
        <translation>" cannot be saved</translation>
    </message>
    <message>
        <source>集計ファイルではありません</source>
        <translation>Not a summary file</translation>
    </message>
    <message>
        <source> 行目を読めません</source>
        <translation>: this line cannot be read</translation>
    </message>
</context>
</TS>
