<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>Taluvo</name>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ｒ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同一パラメ－タによる試行回数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着モデル　アーラン分布</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービスモデル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アーラン分布</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一様分布</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一定分布</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチ処理を行う</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>独立乱数ストリーム（並列実行）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存先・・・</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計ファイルを開く</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グラフはウィンドウを広げると表示されます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>必要な窓口数…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標（平均待ち時間・サービス水準・呼損率）を満たす最少の窓口数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taluvo — 待ち行列シミュレータ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開く…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオ（3 つのタブの設定すべて）をファイルから開きます（Ctrl+O）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオ（3 つのタブの設定すべて）をファイルに保存します（Ctrl+S）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日本語</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示の言語を切り替えます（結果ファイル、集計ファイル、taluvo-cli の出力は変わりません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実験</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオ「%1」を開きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオを「%1」に保存しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果ファイル「%1」は既にあります。置き換えますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（乱数の種 %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチ実行中：「%1」%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示の言語を切り替えてウィンドウを開き直しますか？（「いいえ」なら次に開くときから切り替わります）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉形式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数値解</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>近似</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P0(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loss(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all busy(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待つ割合(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SL(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（状態数 %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2次モーメント</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位相型分布の当てはめ、状態数 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M/D/s と M/M/s の間を c² で補間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アーラン次数からの外挿、状態数 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>容量なしの M/G/s の分布を N 未満で打ち切り、正規化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M/G/s の待ちを到着のばらつきで換算、P0 と全窓使用中は指数サービスの GI/M/s から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち時間と待つ割合は理論値、待つ人の待ち時間を指数分布とみなす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>長い実行との比較（検証グリッドの %1 例）: Wq の差 5 %以内 %2 例、最大 %3 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>近似（期待総量の比）: 長さ T の実行が空から始まるときの期待値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一様化法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差行列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数値解（%1、状態数 %2）: 長さ T の実行が空から始まるときの期待値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>理論値（全モデル）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計測値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>理論値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の分布</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち行列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時間（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち行列数（人）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窓口No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次の実行の95%区間からウォームアップを除く（MSER-5）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SL の τ を変える…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMPファイル(*.bmp)|*.bmp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SL の τ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の目標 τ（t）。負の数なら平均サービス時間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灰色の値は前回の実行のものです（この実行の表はまだありません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行を中止しました。灰色の値は前回の実行のものです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行を中止しました。この実行の表はありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乱数の種 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同じ設定でこの種を設定タブの「乱数の種」に入れるか、taluvo-cli run --seed %1 で同じ実行になります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この実行の来客数は0でした。灰色の値は前回の実行のものです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SL：待ち時間が τ = %1 以内の割合（サービス水準）。τ は右クリックで変えられます%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（いまは平均サービス時間）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95%区間なし：バッチ平均の相関が強すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチ平均どうしの相関が強く、区間を信頼できません。実行を長くすると出ます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95%区間なし：実行が短すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間には %1 バッチそれぞれに %2 人以上が要ります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：空からの立ち上がりの偏り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：定常値は95%区間の外、T での期待値は内側。空から始まる長さ T の実行の立ち上がりによる偏りです（実行を長くすると縮みます）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：近似の理論値の誤差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：理論値は95%区間の外。理論値は近似で、その誤差と考えられます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：区間の外（偶然）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：厳密な理論値が95%区間の外。95%区間は20回に1回ほど外れます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M/M/1, M/M/1/N, M/M/s, M/M/s/N, M/E_k/1, M/D/1 の理論値。ほかのモデルの理論値は下の「理論値（全モデル）」にあります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解けない</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定常状態なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ と μ の桁が離れすぎていて、どの解法も精度を保てません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定常状態なし（ρ≧1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T での期待値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実測 95%区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t = %1 から T までの %2 バッチの平均から（ウォームアップ除外）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行全体の %1 バッチの平均から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taluvo シナリオ (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taluvo シナリオ (*.json)|*.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着率λ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>モデル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（r=1:指数分布）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｒ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービス率μ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｋ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（k=1:指数分布）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ=λ/(μ・s)  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>トラフィック密度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ&gt;1でもシミュレート</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アーランサービス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行列無限大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指数到着、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>単位 ( t =Sec/Min/Hour/Day )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> （人/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> （t/人）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窓口数　   s </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了時刻　T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大系内数N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無限大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乱数の種</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時計から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>r：到着間隔のアーラン分布の相数（1 = 指数分布、ポアソン到着）。1 以上の整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ：到着率（人/t）。単位を（t/人）にすると平均到着間隔 1/λ。0 より大きい数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>k：サービス時間のアーラン分布の相数（1 = 指数分布）。1 以上の整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>μ：1 窓口のサービス率（人/t）。単位を（t/人）にすると平均サービス時間 1/μ。0 より大きい数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.：一様分布のサービス率の下限（単位が（t/人）なら時間の下限）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max.：一様分布のサービス率の上限（単位が（t/人）なら時間の上限）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s：窓口の数。1 以上の整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T：終了時刻（t）。T で到着は止まり、そのとき系内にいる客は最後までサービスを受けます。1 以上の整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乱数の種：0～4294967295 の整数。同じ種と同じ設定の実行は同じ結果になり、taluvo-cli run --seed でも同じ表が出ます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N：系内に入れる最大の人数（待っている人とサービス中の人の合計）。満員のとき来た客は入れません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.・Max.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ %1・%2 を平均時間として読みます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>λ %1・%2 を率として読みます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着時間1/λ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービス時間1/μ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>必要な窓口数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち時間 Wq ≦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間 τ 以内の割合 ≧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>呼損率 ≦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>求める</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定タブのモデル（窓口数のほか）について理論値で求めます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定タブ：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ には 0 以上の数を入れてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>呼損率の目標には最大系内数 N が要ります（N が無限大では呼損はありません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標には 0 より大きい数を入れてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標には 0 と 1 の間の数を入れてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 窓口までに目標を満たす窓口数はありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>必要な窓口数 s = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s = %1：%2（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s = %1：定常状態なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 で固定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 は小さい方から %2 値（ほか %3 値は省略）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この量の集計はありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均と95%区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>理論値（近似）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>　</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>縦軸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横軸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計ファイル「%1」に設定の集計がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>どのパラメータも設定ごとに同じです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着のアーラン次数 r</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着率 λ（人/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービスのアーラン次数 k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービス率 μ（人/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービス率の下限 Min（人/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サービス率の上限 Max（人/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窓口数 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大系内数 N（人）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち時間 Wq（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均滞在時間 W（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち行列長 Lq（人）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均系内客数 L（人）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系内人数0の確率 P0（割合）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>呼損率 loss（割合）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全窓口の閉塞率 all busy（割合）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待つ確率 P_wait（割合）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の50パーセンタイル（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の90パーセンタイル（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の95パーセンタイル（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間の99パーセンタイル（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均サービス時間内に始まる割合 SL（割合）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち時間（t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密度（1/t）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、集計は「%1」</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチ終了：%1 回の試行を「%2」に書きました%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチを中止しました：試行の前に止めたので「%1」はそのままです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチを中止しました：%1 / %2 回の試行を「%3」に書きました%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチは失敗しました：「%1」はそのままです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バッチは失敗しました：「%1」には %2 回の試行が残っています</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シミュレーションを中止しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0&lt;(Min.)&lt;(Max.) にしてください！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>r≧1にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>k≧1にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1≦sにしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1≦Nにしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0&lt;λにしてください！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0&lt;μにしてください！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1≦tにしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乱数の種は 0～4294967295 の整数にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ&lt;1にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min&lt;Max にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アーラン到着、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指数サービス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一様サービス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一定サービス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有限行列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来客数の見込み λT=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> が多すぎて終わりません。λT≦9.0072e+15 にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待ち行列の見込み </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 人（</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> バイト）がメモリ（</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> バイト）に収まりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>' は整数ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>' は浮動小数点数ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浮動小数点数の無効な演算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 による浮動小数点数除算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浮動小数点数のオーバーフロー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来客数=0です！！パラメータを変えてください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シミュレーション時間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>総来客数(人)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>トラフィック密度ρ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系内人数0の確率(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>呼損率(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全窓口の閉塞率(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窓口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>の閉塞率(％)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち行列長(人)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大待ち行列長(人)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均系内客数(人)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大系内客数(人)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均待ち時間 (t)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大待ち時間 (t)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均滞在時間 (t)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大滞在時間 (t)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行する試行がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この計画は乱数列の周期（2^32）より多くの乱数を使うため、乱数が繰り返されます。独立乱数ストリームを使うと繰り返しません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>には別のバッチが書き込み中です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>を作成できません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>記録ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」と</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」が同じファイルです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>に書き込めません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果ファイル「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計ファイル「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>記録ファイル「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>)にしてください！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>)が小さすぎて範囲が終わりません！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>試行 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>の </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオ「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字列か数にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true か false にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> のどれかにしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オブジェクト {…} にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>知らない項目です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」は </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 以上の整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 より大きい数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 以上の数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>"clock" か 0～4294967295 の整数にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字列にしてください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON として読めません（</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> バイト目）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シナリオのファイルではありません（"</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>" がありません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この版は読めません（読めるのは </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」を開けません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」を保存できません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計ファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 行目を読めません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
